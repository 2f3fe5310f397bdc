#include "CheckBox.h"

namespace vcl::win {

TCheckBox::TCheckBox(HWND owner) : TGraphicControl(owner), FIcon(std::make_unique<TBitmap>(u"BTN_CHECKBOX")) {
  FDoubleBuffered = true;
  SetAutoHeight(true);
  FLabel.VerticalAlign = TVerticalAlign::vaTop;
}

void TCheckBox::SetChecked(bool checked) {
  if (checked == FChecked) return;
  FChecked = checked;
  Invalidate();
}

void TCheckBox::SetIconVerticalAlign(TVerticalAlign align) {
  if (align == FIconVerticalAlign) return;
  FIconVerticalAlign = align;
  Invalidate();
}

void TCheckBox::SetIcon(std::unique_ptr<TBitmap> icon) {
  FIcon = icon ? std::move(icon) : std::make_unique<TBitmap>();
  Invalidate();
}

void TCheckBox::SetLabelOptions(const TLabelOptions& options) {
  FLabel = options;
  Invalidate();
}

TLabelOptions TCheckBox::Options() const {
  TLabelOptions options = FLabel;
  options.AutoWidth = AutoWidth();
  options.AutoHeight = AutoHeight();
  return options;
}

void TCheckBox::Click() {
  FChecked = !FChecked;
  // The handler may free the box: repaint first, it is seen after the handler either way.
  Invalidate();
  TGraphicControl::Click();
}

void TCheckBox::WndProc(TMessage& message) {
  // Marked before the handling: a release may click, and the click handler may free the control.
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
      Invalidate();
      break;
    default:
      break;
  }
  TGraphicControl::WndProc(message);
}

void TCheckBox::MouseEnter() {
  TGraphicControl::MouseEnter();
  Invalidate();
}

void TCheckBox::MouseLeave() {
  TGraphicControl::MouseLeave();
  Invalidate();
}

void TCheckBox::CalcSize(ICanvas& canvas, TRect& rect) {
  CheckBoxCalcSize(canvas, Caption(), Options(), CellSize(), rect);
}

void TCheckBox::Draw(ICanvas& canvas, const TRect& rect) {
  TGraphicControl::Draw(canvas, rect);
  const TRect text = CheckBoxTextRect(rect, CellSize());
  DrawCheckBoxCell(canvas, *FIcon, State(), FChecked, text, FIconVerticalAlign, Opacity());
  DrawLabelContent(canvas, Caption(), Options(), TLabelIconLayout{}, nullptr, text, Opacity());
}

}  // namespace vcl::win
