/*
 * Lays out and paints a check box from a strip of 4 × 2 cells. The cell size comes from the strip,
 * CheckBoxCellSource picks the cell for the state and checked flag, the caption's rectangle sits
 * right of the box, and CheckBoxBoxRect places the box left of that rectangle by the vertical
 * alignment.
 */
#include "Vcl/CheckBox.h"

#include <algorithm>

namespace vcl {

namespace {
// A fixed y for vaTop, not offset from the text rectangle's top.
constexpr int32_t kBoxTop = 3;
}

TSize CheckBoxCellSize(TSize stripSize) { return {stripSize.cx / 4, stripSize.cy / 2}; }

TRect CheckBoxCellSource(TSize stripSize, const TButtonState& state, bool checked) {
  const TSize cell = CheckBoxCellSize(stripSize);
  int32_t column = 0;
  if (!state.Enabled) {
    column = 1;
  } else if (state.Pressed) {
    column = 3;
  } else if (state.MouseOver) {
    column = 2;
  }
  const int32_t row = checked ? 1 : 0;
  // Example: a 64 × 32 strip has 16 × 16 cells; disabled and checked is column 1, row 1, so {16,
  // 16, 32, 32}.
  return TRect::FromSize(column * cell.cx, row * cell.cy, cell.cx, cell.cy);
}

TRect CheckBoxTextRect(const TRect& client, TSize cell) {
  TRect text = client;
  text.Left += cell.cx + kCheckBoxTextGap;
  return text;
}

TSize CheckBoxContentSize(TSize textSize, TSize cell) {
  return {textSize.cx + cell.cx + kCheckBoxTextGap, std::max(textSize.cy, cell.cy)};
}

void CheckBoxCalcSize(ICanvas& canvas, std::u16string_view caption, const TLabelOptions& options, TSize cell,
                      TRect& rect) {
  // Without auto-size the rectangle is left exactly as given.
  if (!LabelAutoSizes(options)) return;
  TRect text = CheckBoxTextRect(rect, cell);
  LabelCalcSize(canvas, caption, options, TLabelIconLayout{}, text);
  // Left stays at the control's left. Example: caption fitted to top 0, bottom 13 with a 16-high
  // cell gives bottom 16.
  rect.Top = text.Top;
  rect.Right = text.Right;
  rect.Bottom = std::max(text.Bottom, text.Top + cell.cy);
}

TRect CheckBoxBoxRect(const TRect& textRect, TSize cell, TVerticalAlign iconVerticalAlign) {
  const TRect box{textRect.Left - cell.cx - kCheckBoxTextGap, textRect.Top, textRect.Left - kCheckBoxTextGap,
                  textRect.Bottom};
  // The box column is exactly cell.cx wide, so this centring lands on box.Left.
  const int32_t left = box.Left + box.Width() / 2 - cell.cx / 2;
  switch (iconVerticalAlign) {
    case TVerticalAlign::vaTop:
      return TRect::FromSize(left, kBoxTop, cell.cx, cell.cy);
    case TVerticalAlign::vaBottom:
      return TRect::FromSize(left, textRect.Bottom - cell.cy, cell.cx, cell.cy);
    case TVerticalAlign::vaCenter:
      break;
  }
  // vaCenter ends up here: centred on the text's height. Example: text 0..30, cell 16 high gives
  // top 15 − 8 = 7.
  return TRect::FromSize(left, box.Top + box.Height() / 2 - cell.cy / 2, cell.cx, cell.cy);
}

void DrawCheckBoxCell(ICanvas& canvas, const IPicture& strip, const TButtonState& state, bool checked,
                      const TRect& textRect, TVerticalAlign iconVerticalAlign, TOpacity opacity) {
  const TSize cell = CheckBoxCellSize(strip.Size());
  // The cell is empty for a strip narrower than 4 or lower than 2 pixels.
  if (cell.cx <= 0 || cell.cy <= 0) return;
  canvas.DrawPictureStretched(strip, CheckBoxBoxRect(textRect, cell, iconVerticalAlign), opacity,
                              CheckBoxCellSource(strip.Size(), state, checked));
}

}  // namespace vcl
