#pragma once
// The check box's picture strip: four columns (normal, disabled, mouse over, pressed) by two
// rows (unchecked, checked), and where the box and the caption go.
#include <cstdint>

#include <string_view>

#include "Vcl/Button.h"
#include "Vcl/Canvas.h"
#include "Vcl/Labels.h"
#include "Vcl/UITypes.h"

namespace vcl {

// Pixels between the box and the caption.
constexpr int32_t kCheckBoxTextGap = 5;

// One cell of the strip: (width div 4, height div 2).
TSize CheckBoxCellSize(TSize stripSize);
// The cell for the state: column disabled 1, else pressed 3, else mouse over 2, else 0 (disabled
// wins here); row 1 when checked.
TRect CheckBoxCellSource(TSize stripSize, const TButtonState& state, bool checked);

// The caption's rectangle inside the control: right of the box and the gap.
TRect CheckBoxTextRect(const TRect& client, TSize cell);
// Content size: the caption's size widened by cell + gap, at least the cell's height.
TSize CheckBoxContentSize(TSize textSize, TSize cell);
// Auto-size: the caption is fitted as a label's right of the box (its left edge moved by cell +
// gap), and the control's rectangle ends where the caption does, at least one cell high.
void CheckBoxCalcSize(ICanvas& canvas, std::u16string_view caption, const TLabelOptions& options, TSize cell,
                      TRect& rect);
// Where the cell is drawn: a cell-sized rectangle in the box column left of the text (from the
// text's left − cell width − gap, full height), at top 3 (vaTop), ending at the text's bottom
// (vaBottom) or centred (vaCenter).
TRect CheckBoxBoxRect(const TRect& textRect, TSize cell, TVerticalAlign iconVerticalAlign);

// Paints the box: the state's cell stretched into CheckBoxBoxRect. Nothing for an empty strip.
void DrawCheckBoxCell(ICanvas& canvas, const IPicture& strip, const TButtonState& state, bool checked,
                      const TRect& textRect, TVerticalAlign iconVerticalAlign, TOpacity opacity);

}  // namespace vcl
