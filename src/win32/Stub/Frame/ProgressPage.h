#pragma once
// The progress page: showing it the first time starts the installation; the engine's notifications
// become the status line, the bar and the cancel button's state in the footer (on the UI thread,
// TProgressMessages), and the content pages rotate above the footer while the page shows.
// TCustomFrameProgressBase holds the start and the notifications; TFrameProgress adds the content
// and the progress footer.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Stub/Frame/ProgressStatus.h"
#include "Utils/Callback.h"
#include "win32/Stub/Frame/FrameCustomPage.h"
#include "win32/Stub/Frame/ProgressContent.h"
#include "win32/Stub/Frame/ProgressFooter.h"
#include "win32/Stub/Frame/ProgressMessages.h"

namespace stub::win {

// What the page reaches of the installer engine and the analytics (the application wires the
// process's own; tests put fakes).
struct TProgressEngine {
  using THandler = util::TCallback<void(const TWMInstallMessage&)>;
  // The engine's status handler; an empty one unhooks the page.
  util::TCallback<void(THandler)> setStatusHandler;
  // The engine's state, read on whichever thread notifies.
  util::TCallback<int32_t()> installerState;
  util::TCallback<void()> clearInstallerRunning;
  // Installer.Start; false when it was refused.
  util::TCallback<bool()> start;
  // Ends the process with the last OS error as its exit code.
  util::TCallback<void()> endProcessWithLastError;
  // The analytics event "install_start".
  util::TCallback<void()> queueInstallStart;
};

class TCustomFrameProgressBase : public TFrameCustomPage, protected IProgressView {
 public:
  TCustomFrameProgressBase(HWND owner, TProgressEngine engine);
  // Unhooks the page from the engine before anything of it goes.
  ~TCustomFrameProgressBase() override;

  // The first show starts the installation; a later one does not start it again.
  void Show() override;
  void Hide() override;

  virtual std::u16string GetStatusText() const { return {}; }
  virtual int32_t GetProgress() const { return 0; }
  // Starts the engine with this page as its status handler (once per page).
  void StartInstallation();
  bool StartOnShowPage() const { return FMessages.State().StartOnShowPage(); }
  // Applies the notifications that have arrived (their wake-up message does it too).
  void ApplyPendingMessages() { FMessages.ApplyPending(); }

 protected:
  const wchar_t* ClassName() const override { return L"TCustomFrameProgressBase"; }
  void DestroyHandle() override;

  // IProgressView: nothing in the base.
  void SetStatusText(const std::u16string&) override {}
  void SetProgress(int32_t) override {}
  void DisableCancel() override {}

  // The page showed or hid (after StartInstallation on the first show).
  virtual void PageShown() {}
  virtual void PageHidden() {}

 private:
  void Unhook();

  TProgressEngine FEngine;
  TProgressMessages FMessages;
  bool FHooked = false;
};

class TFrameProgress : public TCustomFrameProgressBase {
 public:
  using TCustomFrameProgressBase::TCustomFrameProgressBase;

  TProgressContent& Content() { return *FContent; }
  TProgressFrameFooter& ProgressFooter() { return *static_cast<TProgressFrameFooter*>(Footer()); }

  std::u16string GetStatusText() const override;
  int32_t GetProgress() const override;

 protected:
  const wchar_t* ClassName() const override { return L"TFrameProgress"; }
  vcl::win::TControlPtr<vcl::win::TPanel> CreateFooter() override;
  void CreateControls() override;

  void SetStatusText(const std::u16string& caption) override;
  void SetProgress(int32_t value) override;
  void DisableCancel() override;
  void PageShown() override;
  void PageHidden() override;

 private:
  TProgressContent* FContent = nullptr;
};

}  // namespace stub::win
