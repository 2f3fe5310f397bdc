#include "Vcl/FormShadow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vcl {

namespace {

constexpr double kHalfPi = std::numbers::pi / 2;

// Nearest integer, ties to even.
int32_t RoundEven(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

// The alpha at a distance dx, dy from the outer edges (the band is x < SW or y < SW).
uint8_t BandAlpha(int32_t dx, int32_t dy, int32_t shadowWidth) {
  if (dx >= shadowWidth && dy >= shadowWidth) return 0;  // under the form
  const double fx = dx < shadowWidth ? static_cast<double>(dx) / shadowWidth : 1.0;
  const double fy = dy < shadowWidth ? static_cast<double>(dy) / shadowWidth : 1.0;
  const double a = 1.0 - std::sin(kHalfPi - std::sin(kHalfPi * fx) * std::sin(kHalfPi * fy) * kHalfPi);
  return static_cast<uint8_t>(std::clamp(RoundEven(a * kShadowMaxAlpha), 0, 255));
}

}  // namespace

TShadowSize ShadowWindowSize(int32_t formWidth, int32_t formHeight, int32_t shadowWidth) {
  return {formWidth + 2 * shadowWidth, formHeight + 2 * shadowWidth};
}

int32_t ShadowFormOffset(TShadowDirection direction, int32_t shadowWidth) {
  return direction == TShadowDirection::sdCenter ? shadowWidth : 0;
}

uint8_t ShadowAlphaAt(int32_t x, int32_t y, int32_t width, int32_t height, int32_t shadowWidth) {
  if (shadowWidth <= 0 || x < 0 || y < 0 || x >= width || y >= height) return 0;
  // Each quarter mirrors the top-left one.
  return BandAlpha(std::min(x, width - 1 - x), std::min(y, height - 1 - y), shadowWidth);
}

std::vector<uint32_t> RenderShadowPixels(int32_t width, int32_t height, int32_t shadowWidth) {
  if (width <= 0 || height <= 0) return {};
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  if (shadowWidth <= 0) return pixels;
  for (int32_t y = 0; y < height; ++y) {
    uint32_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int32_t x = 0; x < width; ++x) row[x] = uint32_t{ShadowAlphaAt(x, y, width, height, shadowWidth)} << 24;
  }
  return pixels;
}

}  // namespace vcl
