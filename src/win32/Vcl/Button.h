#pragma once
// Buttons drawn from a picture strip of four rows (normal, disabled, mouse over, pressed) with a
// caption on top: TButton, and TSysCommandButton, the caption bar's minimize and close buttons.
#include <cstdint>
#include <memory>
#include <string>

#include "Bitmap.h"
#include "GraphicControl.h"
#include "Vcl/Button.h"
#include "Vcl/Labels.h"

namespace vcl::win {

class TButton : public TGraphicControl {
 public:
  explicit TButton(HWND owner);

  // The state strip.
  TBitmap& Picture() { return *FPicture; }
  void SetPicture(std::unique_ptr<TBitmap> picture);
  // The strip's nine-slice border (0: stretched whole).
  int32_t PictureBorder() const { return FPictureBorder; }
  void SetPictureBorder(int32_t border);

  // How the caption sits on the button (centred both ways, one line, by default).
  const TLabelOptions& LabelOptions() const { return FLabel; }
  void SetLabelOptions(const TLabelOptions& options);

  // The state the strip's row comes from.
  TButtonState State() const;

 protected:
  const wchar_t* ClassName() const override { return L"TButton"; }
  void WndProc(TMessage& message) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void CalcSize(ICanvas& canvas, TRect& rect) override;
  void Draw(ICanvas& canvas, const TRect& rect) override;

 private:
  TLabelOptions Options() const;

  std::unique_ptr<TBitmap> FPicture;
  int32_t FPictureBorder = 0;
  TLabelOptions FLabel;
};

class TSysCommandButton : public TButton {
 public:
  // formHandle: the form whose command it posts (nullptr: the main window).
  TSysCommandButton(HWND formHandle, TFormSysCommand command);

  TFormSysCommand Command() const { return FCommand; }
  // The click handler when one is set; otherwise WM_SYSCOMMAND with the command to the form.
  void Click() override;

 protected:
  const wchar_t* ClassName() const override { return L"TSysCommandButton"; }
  void CreateHandle() override;
  void DoSetEnabled(bool value) override;
  void DoSetVisible(bool value) override;

 private:
  HWND FormHandle() const;
  // The same command in the form's system menu follows the button.
  void SyncSystemMenu(bool enabled);

  TFormSysCommand FCommand;
  HWND FFormHandle;
};

}  // namespace vcl::win
