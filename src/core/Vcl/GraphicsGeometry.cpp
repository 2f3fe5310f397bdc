/*
 * Splits a nine-slice picture drawing into its stretched copies and turns a 0–255 alpha into the
 * percentage and factor the canvas's colour matrix uses. NineSlices first asks NineSliceFits and
 * otherwise cuts each axis of source and destination with Split into three spans.
 */
#include "Vcl/GraphicsGeometry.h"

#include <algorithm>
#include <cmath>

namespace vcl {

namespace {

// The three spans of one axis: [start, start + border), the middle, [end - border, end).
struct Spans {
  // The four cut positions of one axis; spans run a–b, b–c and c–d.
  int32_t a, b, c, d;
};
Spans Split(int32_t start, int32_t end, int32_t border) { return {start, start + border, end - border, end}; }

}  // namespace

bool NineSliceFits(const TRect& dest, const TRect& source, int32_t border) {
  if (border <= 0) return false;
  // Doubling in 64 bits keeps a very large border from overflowing.
  const int64_t twice = int64_t{border} * 2;
  return twice <= dest.Width() && twice <= dest.Height() && twice <= source.Width() && twice <= source.Height();
}

std::vector<TSlice> NineSlices(const TRect& dest, const TRect& source, int32_t border) {
  // A border that does not fit gives one plain stretch of the whole source.
  if (!NineSliceFits(dest, source, border)) return {{source, dest}};
  const Spans sx = Split(source.Left, source.Right, border), sy = Split(source.Top, source.Bottom, border);
  const Spans dx = Split(dest.Left, dest.Right, border), dy = Split(dest.Top, dest.Bottom, border);
  // Column and row 0, 1, 2 of each axis.
  auto cell = [](const Spans& x, const Spans& y, int col, int row) {
    const int32_t xs[] = {x.a, x.b, x.c, x.d};
    const int32_t ys[] = {y.a, y.b, y.c, y.d};
    return TRect{xs[col], ys[row], xs[col + 1], ys[row + 1]};
  };
  // Pairs of column, row drawn in this order.
  const int order[9][2] = {{0, 0}, {2, 0}, {0, 2}, {2, 2},  // corners
                           {1, 0}, {1, 2}, {0, 1}, {2, 1},  // top, bottom, left, right edges
                           {1, 1}};                         // centre
  std::vector<TSlice> slices;
  slices.reserve(9);
  for (const auto& [col, row] : order) slices.push_back({cell(sx, sy, col, row), cell(dx, dy, col, row)});
  return slices;
}

int32_t OpacityPercent(TOpacity alpha) {
  // Example: alpha 128 gives 12800 / 255 ≈ 50.2, rounded to 50; alpha 255 gives 100.
  return std::min<int32_t>(100, static_cast<int32_t>(std::lround(alpha * 100.0 / 255.0)));
}

// The factor comes from the rounded percentage, so alpha 128 gives 0.5, not 0.502.
float OpacityFactor(TOpacity alpha) { return static_cast<float>(OpacityPercent(alpha)) / 100.0f; }

}  // namespace vcl
