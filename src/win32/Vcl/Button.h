#pragma once
// Buttons drawn from a picture strip of four rows (normal, disabled, mouse over, pressed) with a
// caption on top: TButton, and TSysCommandButton, the caption bar's minimize and close buttons.
#include <cstdint>
#include <memory>

#include "Bitmap.h"
#include "MouseStateLabel.h"
#include "Vcl/Button.h"

namespace vcl::win {

// A label whose background is the state strip; caption centred both ways on one line by default.
class TButton : public TMouseStateLabel {
 public:
  explicit TButton(HWND owner);

  // The state strip.
  TBitmap& Picture() { return *FPicture; }
  void SetPicture(std::unique_ptr<TBitmap> picture);
  // The strip's nine-slice border (0: stretched whole).
  int32_t PictureBorder() const { return FPictureBorder; }
  void SetPictureBorder(int32_t border);

 protected:
  const wchar_t* ClassName() const override { return L"TButton"; }
  void DrawContent(ICanvas& canvas, const TRect& rect) override;
  // Inside the strip's edge.
  TRect FocusCueRect(ICanvas& canvas, const TRect& rect) const override;

 private:
  std::unique_ptr<TBitmap> FPicture;
  int32_t FPictureBorder = 0;
};

class TSysCommandButton : public TButton {
 public:
  // formHandle: the form whose command it posts (nullptr: the main window).
  TSysCommandButton(HWND formHandle, TFormSysCommand command);

  TFormSysCommand Command() const { return FCommand; }
  // The click handler when one is set; otherwise WM_SYSCOMMAND with the command to the form.
  void Click() override;

  // Not a Tab stop (the system menu and Alt+F4 do the same by keyboard), yet a button to a screen
  // reader, named as the system menu names its command (answered in WndProc).

 protected:
  const wchar_t* ClassName() const override { return L"TSysCommandButton"; }
  void CreateHandle() override;
  void CreateParams(TWindowParams& params) override;
  // Also: the system menu's command follows SetEnabled and SetVisible; the answers above.
  void WndProc(TMessage& message) override;

 private:
  HWND FormHandle() const;
  std::optional<TAccessibleItem> CommandItem(int32_t child) const;
  // The same command in the form's system menu follows the button.
  void SyncSystemMenu(bool enabled);

  TFormSysCommand FCommand;
  HWND FFormHandle;
};

}  // namespace vcl::win
