/*
 * TCheckBox is a label that draws a box from a bitmap strip and puts its caption to the right of
 * the box. Each click toggles FChecked. The box's checked state is reported to screen readers
 * through the accessible item filled in by the base class. The box's cell size comes from the
 * strip's size, and it sets the text rectangle used for layout, painting and the focus cue.
 */
#include "CheckBox.h"

#include <algorithm>

namespace vcl::win {

TCheckBox::TCheckBox(HWND owner) : TMouseStateLabel(owner), FIcon(std::make_unique<TBitmap>(u"BTN_CHECKBOX")) {
  SetAutoHeight(true);
  SetVerticalAlign(TVerticalAlign::vaTop);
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
  // A null icon becomes an empty bitmap, so FIcon is never null when CellSize and DrawContent
  // dereference it.
  FIcon = icon ? std::move(icon) : std::make_unique<TBitmap>();
  Invalidate();
}

void TCheckBox::Click() {
  FChecked = !FChecked;
  // The handler may free the box: repaint first, it is seen after the handler either way.
  Invalidate();
  TMouseStateLabel::Click();
}

void TCheckBox::WndProc(TMessage& message) {
  if (message.Msg == CM_FOCUSSTOPKIND) {
    message.Result = static_cast<LRESULT>(TFocusKind::fkCheckBox);
    return;
  }
  // The base runs first and may fill the item, which is then adjusted; an empty item stays empty.
  TMouseStateLabel::WndProc(message);
  if (message.Msg != CM_ACCESSIBLEITEM) return;
  std::optional<TAccessibleItem>& item = AskedItem(message);
  if (!item) return;
  item->State = AccessibleState(TFocusKind::fkCheckBox, Enabled(), Focused(), FChecked);
  item->DefaultAction = FChecked ? u"Uncheck" : u"Check";
}

void TCheckBox::CalcSize(ICanvas& canvas, TRect& rect) {
  CheckBoxCalcSize(canvas, Caption(), Options(), CellSize(), rect);
}

TRect TCheckBox::FocusCueRect(ICanvas& canvas, const TRect& rect) const {
  // Half way into the gap between box and caption, and as wide as a single-line caption.
  constexpr int32_t kCaptionClearance = kCheckBoxTextGap / 2 + 1;
  const TRect text = CheckBoxTextRect(rect, CellSize());
  TRect cue = text;
  // The cue is clamped to the control so that the clearance never reaches past its left or right
  // edge.
  cue.Left = std::max(rect.Left, text.Left - kCaptionClearance);
  if (!WordWrap() && !Caption().empty())
    cue.Right = std::min(rect.Right, text.Left + canvas.TextExtent(Caption()).cx + kCaptionClearance);
  return cue;
}

void TCheckBox::DrawContent(ICanvas& canvas, const TRect& rect) {
  const TRect text = CheckBoxTextRect(rect, CellSize());
  // The box and the caption share the text rectangle, so the base class draws the caption only
  // inside it.
  DrawCheckBoxCell(canvas, *FIcon, State(), FChecked, text, FIconVerticalAlign, Opacity());
  TMouseStateLabel::DrawContent(canvas, text);
}

}  // namespace vcl::win
