#pragma once
// The setup's only top-level window, "TMainForm". It runs the single-instance guard while it is
// created, publishes its handle as MainWindowHandle and ends the message loop when it is closed.
// The pages, the tray icon and the language button are added to it by the wizard.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "AppPlatform.h"
#include "Stub/SetupOutcome.h"
#include "Stub/StubLifecycle.h"

namespace app {

// The toolkit's private message that shows a form.
constexpr UINT CM_SHOWFORM = 0xB006;

class TMainForm : private stub::IInstanceGuard {
 public:
  ~TMainForm() override;
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // Creates the window, runs the single-instance guard and places the window on its monitor. An exit
  // code means the process must end with it (another stub runs, the earlier-version question was
  // declined, or the window could not be created or placed).
  static std::optional<uint32_t> Create(AppPlatform& platform, std::unique_ptr<TMainForm>& form);

  HWND Handle() const { return window_; }
  // Shows the current page; the wizard's pages arrive with the UI toolkit, until then the form stays hidden.
  void ShowCurrentPage();
  // Shows the form and brings it to the foreground.
  void Show();
  // MessageBoxW owned by the form, captioned with the localized window title.
  int ShowMessageBox(const std::u16string& text, UINT flags);

 private:
  explicit TMainForm(AppPlatform& platform) : platform_(platform) {}
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  bool PlaceOnMonitor();

  // stub::IInstanceGuard
  bool AnotherInstanceRuns() override;
  void NotifyRunningInstance() override;
  void AllowInstanceMessage() override;
  bool IsProductInstalled() override;
  std::u16string UninstallPreviousText() override;
  bool AskYesNo(const std::u16string& text) override;

  AppPlatform& platform_;
  HWND window_ = nullptr;
  bool isDialogShow_ = false;
  bool endSession_ = false;  // no close question any more (log-off, or the engine ends the setup)
  stub::TSetupOutcome outcome_;
};

}  // namespace app
