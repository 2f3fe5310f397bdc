#include "win32/Stub/Frame/ProgressMessages.h"

namespace stub::win {

namespace {
// The wake-up message of the page's message window.
constexpr UINT kWmApplyInstallMessages = WM_APP + 0x120;
}  // namespace

TProgressMessages::TProgressMessages(TProgressFrameFooter& footer, frame::TTextOf textOf,
                                     std::function<void()> clearInstallerRunning)
    : FFooter(footer), FTextOf(std::move(textOf)), FClearInstallerRunning(std::move(clearInstallerRunning)) {
  const HWND window = Handle();
  FQueue = std::make_shared<frame::TInstallMessageQueue>(
      [window] { return PostMessageW(window, kWmApplyInstallMessages, 0, 0) != FALSE; });
}

TProgressMessages::~TProgressMessages() { Close(); }

std::function<void(const TWMInstallMessage&)> TProgressMessages::StatusHandler(
    std::function<int32_t()> installerState) const {
  return frame::MakeQueuedStatusHandler(FQueue, std::move(installerState));
}

void TProgressMessages::Close() { FQueue->Close(); }

void TProgressMessages::BeginInstallation() {
  FState.BeginInstallation(FTextOf);
  FFooter.ProgressLabel().SetCaption(FState.StatusCaption());
}

void TProgressMessages::ApplyPending() {
  for (const frame::TInstallMessageRecord& record : FQueue->TakeAll()) Apply(FState.InstallMessage(record, FTextOf));
}

void TProgressMessages::Apply(const frame::TInstallMessageEffect& effect) {
  if (effect.progress) FFooter.ProgressBar().SetPosition(*effect.progress);
  if (effect.statusText) FFooter.ProgressLabel().SetCaption(FState.StatusCaption());
  if (effect.disableCancel) FFooter.DisableCancel();
  if (effect.clearInstallerRunning && FClearInstallerRunning) FClearInstallerRunning();
}

void TProgressMessages::WndProc(vcl::win::TMessage& message) {
  if (message.Msg == kWmApplyInstallMessages) {
    ApplyPending();
    message.Result = 0;
    return;
  }
  THwnd::WndProc(message);
}

}  // namespace stub::win
