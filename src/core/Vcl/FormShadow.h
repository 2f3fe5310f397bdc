#pragma once
// The drop shadow's picture: a black band around the form whose alpha fades from the form's
// edge outwards, with rounded corners. A pure function of the shadow window's size.
#include <cstdint>
#include <vector>

namespace vcl {

constexpr int32_t kShadowWidth = 11;
constexpr int32_t kShadowMaxAlpha = 130;

enum class TShadowDirection { sdCenter, sdBottomRight };

struct TShadowSize {
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const TShadowSize&, const TShadowSize&) = default;
};

// The shadow window of a form of formWidth × formHeight: the form grown by the shadow width on
// every side (573 × 322 for 551 × 300).
TShadowSize ShadowWindowSize(int32_t formWidth, int32_t formHeight, int32_t shadowWidth);
// Where the form's rectangle lies inside the shadow window (it is cut out of the window's region).
int32_t ShadowFormOffset(TShadowDirection direction, int32_t shadowWidth);

// The shadow's pixels, width × height, row by row from the top, as premultiplied 0xAARRGGBB
// (colour channels 0): outside the band of shadowWidth pixels along the edges every pixel is 0.
// The picture is symmetric, so its rows may be copied to a bottom-up bitmap in either order.
std::vector<uint32_t> RenderShadowPixels(int32_t width, int32_t height, int32_t shadowWidth);
// The alpha of one pixel of that picture.
uint8_t ShadowAlphaAt(int32_t x, int32_t y, int32_t width, int32_t height, int32_t shadowWidth);

}  // namespace vcl
