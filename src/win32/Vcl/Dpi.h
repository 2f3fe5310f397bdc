#pragma once
// The toolkit's one high-DPI seam. Every size the core and the controls use is in 96-DPI pixels;
// window positions and sizes, font heights, pen widths and the rectangles drawn into are turned
// into device pixels here, by the system DPI. At 96 DPI every figure passes unchanged.
#include <windows.h>

#include <cstdint>

#include "Vcl/UITypes.h"

namespace vcl::win {

constexpr int32_t kDefaultDpi = 96;

// The system DPI (LOGPIXELSY of the screen), read once per process; 96 when it cannot be read.
int32_t SystemDpi();

// A conversion between 96-DPI pixels and device pixels at one DPI.
class TDpiScale {
 public:
  constexpr TDpiScale() = default;
  explicit constexpr TDpiScale(int32_t dpi) : FDpi(dpi > 0 ? dpi : kDefaultDpi) {}
  // The system DPI's scale.
  static TDpiScale System() { return TDpiScale(SystemDpi()); }

  int32_t Dpi() const { return FDpi; }
  bool IsIdentity() const { return FDpi == kDefaultDpi; }

  // 96-DPI pixels to device pixels, rounded to the nearest (halves away from zero, as MulDiv).
  int32_t Scale(int32_t px) const;
  TRect Scale(const TRect& r) const { return {Scale(r.Left), Scale(r.Top), Scale(r.Right), Scale(r.Bottom)}; }
  TPoint Scale(TPoint p) const { return {Scale(p.X), Scale(p.Y)}; }
  TSize Scale(TSize s) const { return {Scale(s.cx), Scale(s.cy)}; }
  // Device pixels to 96-DPI pixels, rounded to the nearest: positions.
  int32_t Unscale(int32_t devicePx) const;
  TRect Unscale(const TRect& r) const {
    return {Unscale(r.Left), Unscale(r.Top), Unscale(r.Right), Unscale(r.Bottom)};
  }
  TPoint Unscale(TPoint p) const { return {Unscale(p.X), Unscale(p.Y)}; }
  // Device pixels to 96-DPI pixels, the smallest extent that scales back over them: measured
  // extents and client areas, so that what was measured always fits when it is scaled back.
  int32_t UnscaleExtent(int32_t devicePx) const;
  TSize UnscaleExtent(TSize s) const { return {UnscaleExtent(s.cx), UnscaleExtent(s.cy)}; }

 private:
  int32_t FDpi = kDefaultDpi;
};

// Conversions to and from the Win32 structures.
inline RECT ToRECT(const TRect& r) { return RECT{r.Left, r.Top, r.Right, r.Bottom}; }
inline TRect FromRECT(const RECT& r) { return TRect{r.left, r.top, r.right, r.bottom}; }

}  // namespace vcl::win
