#pragma once
// Picture drawing arithmetic the Win32 canvas applies: the nine parts of a nine-slice drawing and
// the alpha factor of a drawing with constant opacity.
#include <cstdint>
#include <vector>

#include "Vcl/Canvas.h"
#include "Vcl/UITypes.h"

namespace vcl {

// One stretched copy: the source part of the picture drawn into the destination.
struct TSlice {
  TRect source;
  TRect dest;
  friend bool operator==(const TSlice&, const TSlice&) = default;
};

// Whether a nine-slice border applies: above 0 and at most half the width and height of both
// rectangles.
bool NineSliceFits(const TRect& dest, const TRect& source, int32_t border);
// The copies of a nine-slice drawing: when the border fits, the four corners unscaled, then the
// four edges stretched along their length, then the centre; otherwise one plain stretch.
std::vector<TSlice> NineSlices(const TRect& dest, const TRect& source, int32_t border);

// The per cent of opacity p = round(alpha × 100 / 255), at most 100; the colour matrix of a
// drawing with alpha below 255 scales the picture's alpha by p / 100.
int32_t OpacityPercent(TOpacity alpha);
float OpacityFactor(TOpacity alpha);
// Whether the drawing needs image attributes at all (only below full opacity).
constexpr bool NeedsOpacityAttributes(TOpacity alpha) { return alpha < kOpaque; }

}  // namespace vcl
