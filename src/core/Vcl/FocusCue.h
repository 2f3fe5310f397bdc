#pragma once
// The keyboard focus cue of the setup's own controls: a one-pixel rectangle in the theme's dark
// grey, drawn inside the control only while it has the focus, so a keyboard user sees where
// Enter and Space act. Dark enough to show on the light page, on the light buttons and on the
// green Start button alike.
#include "Vcl/Canvas.h"
#include "Vcl/UITypes.h"

namespace vcl {

constexpr TColor kFocusCueColor = 0x2A2A2A;

// The rectangle's four one-pixel edges just inside rect (nothing for an empty rect).
void DrawFocusCue(ICanvas& canvas, const TRect& rect);

// rect shrunk by inset on every side (an inset that would empty it leaves it as it is).
TRect InsetFocusCue(const TRect& rect, int32_t inset);

}  // namespace vcl
