/*
 * Computes the drop shadow window's size, position, cut-out region and per-pixel alpha from the
 * form's size, and turns window-position and size messages into shadow updates. RenderShadowPixels
 * passes every pixel through ShadowAlphaAt, which mirrors the coordinate into the top-left quarter
 * and lets BandAlpha compute the fade from the nearest outer edges. Nothing is shared between
 * calls; each function depends only on its arguments.
 */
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
  // At the outer edge fx or fy is 0, the product is 0 and a = 1 − sin(π/2) = 0; the two factors
  // multiply near a corner, which rounds it. Example along one edge (fx = 1, fy = 0.5): sin(π/4) ≈
  // 0.7071, π/2 − 0.7071·π/2 ≈ 0.4601, sin ≈ 0.4440, a ≈ 0.5560, × 130 ≈ 72.3, so alpha 72.
  const double a = 1.0 - std::sin(kHalfPi - std::sin(kHalfPi * fx) * std::sin(kHalfPi * fy) * kHalfPi);
  return static_cast<uint8_t>(std::clamp(RoundEven(a * kShadowMaxAlpha), 0, 255));
}

}  // namespace

TSize ShadowWindowSize(int32_t formWidth, int32_t formHeight, int32_t shadowWidth) {
  return {formWidth + 2 * shadowWidth, formHeight + 2 * shadowWidth};
}

TShadowRegion ShadowRegion(int32_t formWidth, int32_t formHeight, int32_t shadowWidth, TShadowDirection direction) {
  const TSize window = ShadowWindowSize(formWidth, formHeight, shadowWidth);
  // Example: form 551 × 300, width 11: window 573 × 322, outer (0, 0, 574, 323), sdCenter cut-out
  // (11, 11, 562, 311), sdBottomRight cut-out (0, 0, 562, 311).
  const int32_t offset = direction == TShadowDirection::sdCenter ? shadowWidth : 0;
  return {{0, 0, window.cx + 1, window.cy + 1},
          shadowWidth,
          {offset, offset, formWidth + shadowWidth, formHeight + shadowWidth}};
}

TPoint ShadowWindowPosition(int32_t formX, int32_t formY, int32_t shadowWidth) {
  return {formX - shadowWidth, formY - shadowWidth};
}

TShadowUpdate ShadowUpdateForWindowPos(uint32_t flags, bool shadowVisible) {
  TShadowUpdate update;
  update.setFormRegion = (flags & kSwpNoSize) == 0;
  update.show = (flags & kSwpShowWindow) != 0;
  update.hide = (flags & kSwpHideWindow) != 0;
  // Flags in this same change override the visibility passed in; a shadow that ends up hidden gets
  // only the region, show and hide answers.
  if (update.show) shadowVisible = true;
  if (update.hide) shadowVisible = false;
  if (!shadowVisible) return update;
  const bool frameChanged = (flags & kSwpFrameChanged) != 0;
  // Position and size are skipped only when the matching "no" flag comes together with a frame
  // change.
  update.updatePosition = !((flags & kSwpNoMove) != 0 && frameChanged);
  update.updateSize = !((flags & kSwpNoSize) != 0 && frameChanged);
  update.updateZOrder = (flags & kSwpNoZOrder) == 0;
  return update;
}

std::optional<bool> ShadowVisibleForSize(uint32_t sizeKind) {
  constexpr uint32_t kSizeRestored = 0, kSizeMinimized = 1, kSizeMaximized = 2;
  if (sizeKind == kSizeRestored) return true;
  if (sizeKind == kSizeMinimized || sizeKind == kSizeMaximized) return false;
  return std::nullopt;
}

uint8_t ShadowAlphaAt(int32_t x, int32_t y, int32_t width, int32_t height, int32_t shadowWidth) {
  // Outside the picture, or with no band, the alpha is 0.
  if (shadowWidth <= 0 || x < 0 || y < 0 || x >= width || y >= height) return 0;
  // Each quarter mirrors the top-left one.
  return BandAlpha(std::min(x, width - 1 - x), std::min(y, height - 1 - y), shadowWidth);
}

std::vector<uint32_t> RenderShadowPixels(int32_t width, int32_t height, int32_t shadowWidth) {
  if (width <= 0 || height <= 0) return {};
  // Starting from zeros lets a zero or negative shadow width return a fully transparent picture.
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  if (shadowWidth <= 0) return pixels;
  for (int32_t y = 0; y < height; ++y) {
    uint32_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    // The alpha goes into the top byte with black colour channels, which is already premultiplied.
    for (int32_t x = 0; x < width; ++x) row[x] = uint32_t{ShadowAlphaAt(x, y, width, height, shadowWidth)} << 24;
  }
  return pixels;
}

}  // namespace vcl
