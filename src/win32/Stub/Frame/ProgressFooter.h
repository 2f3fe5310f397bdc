#pragma once
// TProgressFrameFooter: the progress page's dark footer: the status line above the orange progress
// bar, and the cancel button on the right, which asks the main window to close (the form puts its
// question). The sizes are the core's (Stub/Frame/ProgressPageLayout.h).
#include <windows.h>

#include <string>

#include "win32/Vcl/Button.h"
#include "win32/Vcl/Labels.h"
#include "win32/Vcl/Panel.h"
#include "win32/Vcl/ProgressBar.h"

namespace stub::win {

class TProgressFrameFooter : public vcl::win::TPanel {
 public:
  // mainWindow: the window the cancel button sends its close command to.
  TProgressFrameFooter(HWND owner, HWND mainWindow);

  // Makes the label, the bar and the button (after the footer's window exists).
  void CreateControls();

  vcl::win::TLabel& ProgressLabel() { return *FProgressLbl; }
  vcl::win::TProgressBar& ProgressBar() { return *FProgressBar; }
  vcl::win::TButton& CancelButton() { return *FCancelButton; }

  // The installation proper has begun: the button greys out and stays so.
  void DisableCancel();

  void Realign() override;

 protected:
  const wchar_t* ClassName() const override { return L"TProgressFrameFooter"; }
  void Draw(vcl::ICanvas& canvas, const vcl::TRect& rect) override;

 private:
  HWND FMainWindow;
  vcl::win::TControlPtr<vcl::win::TLabel> FProgressLbl;
  vcl::win::TControlPtr<vcl::win::TProgressBar> FProgressBar;
  vcl::win::TControlPtr<vcl::win::TButton> FCancelButton;
};

}  // namespace stub::win
