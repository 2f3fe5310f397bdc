#pragma once
// TCheckBox: a box from the "BTN_CHECKBOX" strip (four state columns by unchecked/checked rows)
// with its caption to the right; a click flips it.
#include <memory>

#include "Bitmap.h"
#include "MouseStateLabel.h"
#include "Vcl/CheckBox.h"

namespace vcl::win {

class TCheckBox : public TMouseStateLabel {
 public:
  explicit TCheckBox(HWND owner);

  bool Checked() const { return FChecked; }
  void SetChecked(bool checked);
  TVerticalAlign IconVerticalAlign() const { return FIconVerticalAlign; }
  void SetIconVerticalAlign(TVerticalAlign align);
  // The strip (the product's "BTN_CHECKBOX" unless replaced).
  TBitmap& Icon() { return *FIcon; }
  void SetIcon(std::unique_ptr<TBitmap> icon);

  // Flips the box, then runs the click handler, then repaints.
  void Click() override;

 protected:
  // Also: a check box's stop (fkCheckBox), and its state and action to a screen reader.
  void WndProc(TMessage& message) override;
  const wchar_t* ClassName() const override { return L"TCheckBox"; }
  void CalcSize(ICanvas& canvas, TRect& rect) override;
  // The box left of the caption, then the caption right of it.
  void DrawContent(ICanvas& canvas, const TRect& rect) override;
  // Around the caption, clear of the box (a cue along the control's edges would cut through it).
  TRect FocusCueRect(ICanvas& canvas, const TRect& rect) const override;

 private:
  TSize CellSize() const { return CheckBoxCellSize(FIcon->Size()); }

  bool FChecked = false;
  std::unique_ptr<TBitmap> FIcon;
  TVerticalAlign FIconVerticalAlign = TVerticalAlign::vaTop;
};

}  // namespace vcl::win
