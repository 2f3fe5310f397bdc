#pragma once
// TCheckBox: a box from the "BTN_CHECKBOX" strip (four state columns by unchecked/checked rows)
// with its caption to the right; a click flips it.
#include <functional>
#include <memory>

#include "Bitmap.h"
#include "GraphicControl.h"
#include "Vcl/CheckBox.h"
#include "Vcl/Labels.h"

namespace vcl::win {

class TCheckBox : public TGraphicControl {
 public:
  explicit TCheckBox(HWND owner);

  bool Checked() const { return FChecked; }
  void SetChecked(bool checked);
  TVerticalAlign IconVerticalAlign() const { return FIconVerticalAlign; }
  void SetIconVerticalAlign(TVerticalAlign align);
  // The strip (the product's "BTN_CHECKBOX" unless replaced).
  TBitmap& Icon() { return *FIcon; }
  void SetIcon(std::unique_ptr<TBitmap> icon);
  const TLabelOptions& LabelOptions() const { return FLabel; }
  void SetLabelOptions(const TLabelOptions& options);

  // Disabled wins over pressed and mouse over in the box.
  TButtonState State() const { return {Enabled(), MouseAtControl(), MouseIsPressed()}; }
  // Flips the box, then runs the click handler, then repaints.
  void Click() override;

 protected:
  const wchar_t* ClassName() const override { return L"TCheckBox"; }
  void WndProc(TMessage& message) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void CalcSize(ICanvas& canvas, TRect& rect) override;
  void Draw(ICanvas& canvas, const TRect& rect) override;

 private:
  TLabelOptions Options() const;
  TSize CellSize() { return CheckBoxCellSize(FIcon->Size()); }

  bool FChecked = false;
  std::unique_ptr<TBitmap> FIcon;
  TVerticalAlign FIconVerticalAlign = TVerticalAlign::vaTop;
  TLabelOptions FLabel;
};

}  // namespace vcl::win
