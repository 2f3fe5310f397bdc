/*
 * Draws the focus cue as four one-pixel fills and shrinks a rectangle for it, keeping the original
 * when the inset would leave nothing.
 */
#include "Vcl/FocusCue.h"

namespace vcl {

void DrawFocusCue(ICanvas& canvas, const TRect& rect) {
  if (rect.IsEmpty()) return;
  // The side edges overlap the top and bottom edges at the corners.
  canvas.FillRect({rect.Left, rect.Top, rect.Right, rect.Top + 1}, kFocusCueColor);
  canvas.FillRect({rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom}, kFocusCueColor);
  canvas.FillRect({rect.Left, rect.Top, rect.Left + 1, rect.Bottom}, kFocusCueColor);
  canvas.FillRect({rect.Right - 1, rect.Top, rect.Right, rect.Bottom}, kFocusCueColor);
}

TRect InsetFocusCue(const TRect& rect, int32_t inset) {
  // Example: {0, 0, 10, 10} with inset 5 is empty, so the original is returned.
  const TRect inner{rect.Left + inset, rect.Top + inset, rect.Right - inset, rect.Bottom - inset};
  return inner.IsEmpty() ? rect : inner;
}

}  // namespace vcl
