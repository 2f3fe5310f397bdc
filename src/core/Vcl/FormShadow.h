#pragma once
// The drop shadow's picture: a black band around the form whose alpha fades from the form's
// edge outwards, with rounded corners. A pure function of the shadow window's size.
#include <cstdint>
#include <optional>
#include <vector>

#include "Vcl/UITypes.h"

namespace vcl {

constexpr int32_t kShadowWidth = 11;
constexpr int32_t kShadowMaxAlpha = 130;

enum class TShadowDirection { sdCenter, sdBottomRight };

// The shadow window of a form of formWidth × formHeight: the form grown by the shadow width on
// every side (573 × 322 for 551 × 300).
TSize ShadowWindowSize(int32_t formWidth, int32_t formHeight, int32_t shadowWidth);
// The shadow window's region: a rounded rectangle (corner ellipse shadowWidth × shadowWidth) one
// pixel larger than the window, minus the form's rectangle, which starts at the shadow width
// (sdCenter) or at the corner (sdBottomRight) and ends at the form's size + the shadow width.
struct TShadowRegion {
  TRect outer;
  int32_t cornerEllipse = 0;
  TRect formCutout;
};
TShadowRegion ShadowRegion(int32_t formWidth, int32_t formHeight, int32_t shadowWidth, TShadowDirection direction);

// Where the shadow window goes for a form at (x, y): up and left by the shadow width.
TPoint ShadowWindowPosition(int32_t formX, int32_t formY, int32_t shadowWidth);

// What the form's window-position change asks of its shadow (flags of WINDOWPOS).
struct TShadowUpdate {
  bool setFormRegion = false;  // the size changed: the form's region becomes its plain rectangle
  bool show = false;
  bool hide = false;
  bool updatePosition = false;  // move only: no new picture
  bool updateSize = false;      // a new size renders the picture again
  bool updateZOrder = false;
};
constexpr uint32_t kSwpNoSize = 0x1;
constexpr uint32_t kSwpNoMove = 0x2;
constexpr uint32_t kSwpNoZOrder = 0x4;
constexpr uint32_t kSwpFrameChanged = 0x20;
constexpr uint32_t kSwpShowWindow = 0x40;
constexpr uint32_t kSwpHideWindow = 0x80;
// shadowVisible: whether the shadow shows after the show/hide flags are applied.
TShadowUpdate ShadowUpdateForWindowPos(uint32_t flags, bool shadowVisible);
// WM_SIZE: restored shows the shadow, minimized and maximized hide it; other kinds change nothing.
std::optional<bool> ShadowVisibleForSize(uint32_t sizeKind);

// The picture is rendered again only when the window's size changes (a move only repositions).
constexpr bool ShadowNeedsRender(TSize current, TSize wanted) { return !(current == wanted); }

// The shadow's pixels, width × height, row by row from the top, as premultiplied 0xAARRGGBB
// (colour channels 0): outside the band of shadowWidth pixels along the edges every pixel is 0.
// The picture is symmetric, so its rows may be copied to a bottom-up bitmap in either order.
std::vector<uint32_t> RenderShadowPixels(int32_t width, int32_t height, int32_t shadowWidth);
// The alpha of one pixel of that picture.
uint8_t ShadowAlphaAt(int32_t x, int32_t y, int32_t width, int32_t height, int32_t shadowWidth);

}  // namespace vcl
