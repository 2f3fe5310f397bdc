#include "Dpi.h"

#include <cstdlib>

namespace vcl::win {

namespace {

int32_t ReadSystemDpi() {
  HDC screen = GetDC(nullptr);
  if (!screen) return kDefaultDpi;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kDefaultDpi;
}

// a × b / c rounded to the nearest, halves away from zero, in 64 bits (no overflow).
int32_t MulDivRound(int32_t a, int32_t b, int32_t c) {
  const int64_t n = int64_t{a} * b;
  const int64_t q = (std::llabs(n) * 2 + c) / (int64_t{c} * 2);
  return static_cast<int32_t>(n < 0 ? -q : q);
}

}  // namespace

int32_t SystemDpi() {
  // The system DPI cannot change while a process runs (a new value needs a new log-on).
  static const int32_t dpi = ReadSystemDpi();
  return dpi;
}

int32_t TDpiScale::Scale(int32_t px) const { return IsIdentity() ? px : MulDivRound(px, FDpi, kDefaultDpi); }

int32_t TDpiScale::Unscale(int32_t devicePx) const {
  return IsIdentity() ? devicePx : MulDivRound(devicePx, kDefaultDpi, FDpi);
}

int32_t TDpiScale::UnscaleExtent(int32_t devicePx) const {
  if (IsIdentity() || devicePx <= 0) return Unscale(devicePx);
  auto extent = static_cast<int32_t>((int64_t{devicePx} * kDefaultDpi + FDpi - 1) / FDpi);
  // The smallest extent that scales back to cover the device pixels: a control sized 45 at 144
  // DPI is 68 device pixels high (67.5 rounded), and its client area must read 45 again, not 46.
  while (extent > 0 && Scale(extent - 1) >= devicePx) --extent;
  return extent;
}

}  // namespace vcl::win
