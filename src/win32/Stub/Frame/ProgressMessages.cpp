/*
 * Moves engine notifications onto the UI thread. The queue's wake-up callback posts a private
 * message to this object's window, and WndProc answers that message by draining the queue. Each
 * drained record passes through the page state, and the resulting effect drives the view. Close
 * stops the queue, and the destructor calls it.
 */
#include "win32/Stub/Frame/ProgressMessages.h"

namespace stub::win {

namespace {
// The wake-up message of the page's message window.
constexpr UINT kWmApplyInstallMessages = WM_APP + 0x120;
}  // namespace

// The handle is read here so that the wake-up lambda captures only the HWND, not this. The lambda
// reports whether the post succeeded.
TProgressMessages::TProgressMessages(IProgressView& view, frame::TTextOf textOf,
                                     util::TCallback<void()> clearInstallerRunning)
    : FView(view), FTextOf(std::move(textOf)), FClearInstallerRunning(std::move(clearInstallerRunning)) {
  const HWND window = Handle();
  FQueue = std::make_shared<frame::TInstallMessageQueue>(
      [window] { return PostMessageW(window, kWmApplyInstallMessages, 0, 0) != FALSE; });
}

TProgressMessages::~TProgressMessages() { Close(); }

util::TCallback<void(const TWMInstallMessage&)> TProgressMessages::StatusHandler(
    util::TCallback<int32_t()> installerState) const {
  return frame::MakeQueuedStatusHandler(FQueue, std::move(installerState));
}

void TProgressMessages::Close() { FQueue->Close(); }

bool TProgressMessages::StartInstallation(frame::IProgressInstallation& installation) {
  const bool started = frame::StartInstallation(FState, FTextOf, installation);
  // The caption is shown whether or not the engine started.
  FView.SetStatusText(FState.StatusCaption());
  return started;
}

void TProgressMessages::ApplyPending() {
  // TakeAll drains the records in arrival order. Each record updates FState before its effect is
  // applied, so a later record sees the state left by earlier ones.
  for (const frame::TInstallMessageRecord& record : FQueue->TakeAll()) Apply(FState.InstallMessage(record, FTextOf));
}

void TProgressMessages::Apply(const frame::TInstallMessageEffect& effect) {
  if (effect.progress) FView.SetProgress(*effect.progress);
  // The flag only signals a change; the text comes from the state's caption, not from the effect.
  if (effect.statusText) FView.SetStatusText(FState.StatusCaption());
  if (effect.disableCancel) FView.DisableCancel();
  // With no callback given, the flag is ignored.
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
