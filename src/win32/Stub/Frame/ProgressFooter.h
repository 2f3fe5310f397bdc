#pragma once
// TProgressFrameFooter: the progress page's dark footer: the status line above the orange progress
// bar, and the cancel button on the right, which asks the main window to close (the form puts its
// question). The sizes are the core's (Stub/Frame/ProgressPageLayout.h).
#include <windows.h>

#include <string>

#include "win32/Stub/Frame/FrameFooter.h"
#include "win32/Vcl/Button.h"
#include "win32/Vcl/Labels.h"
#include "win32/Vcl/ProgressBar.h"

namespace stub::win {

class TProgressFrameFooter : public TCustomFrameFooter {
 public:
  // mainWindow: the window the cancel button sends its close command to.
  TProgressFrameFooter(HWND owner, HWND mainWindow) : TCustomFrameFooter(owner), FMainWindow(mainWindow) {}

  vcl::win::TLabel& ProgressLabel() { return *FProgressLbl; }
  vcl::win::TProgressBar& ProgressBar() { return *FProgressBar; }
  vcl::win::TButton& CancelButton() { return *FCancelButton; }

  // The installation proper has begun: the button greys out and stays so.
  void DisableCancel();

  void Realign() override;

 protected:
  const wchar_t* ClassName() const override { return L"TProgressFrameFooter"; }
  // The label, the bar and the button, once the footer's window exists.
  void CreateControls() override;
  void UpdateLayout() override;

 private:
  HWND FMainWindow;
  vcl::win::TControlPtr<vcl::win::TLabel> FProgressLbl;
  vcl::win::TControlPtr<vcl::win::TProgressBar> FProgressBar;
  vcl::win::TControlPtr<vcl::win::TButton> FCancelButton;
};

}  // namespace stub::win
