/*
 * Backs a TCanvas with a 32-bit DIB section selected into a memory DC. GetHandle builds the DC and
 * DIB on first use, and FreeHandle drops them whenever the width or height changes. The owner DC
 * only serves as the reference the memory DC and DIB are made compatible with. If the constructor
 * took the screen DC itself, the destructor releases it. GetScanLine points straight into the
 * DIB's bits and turns top-down row numbers into the bottom-up storage order.
 */
#include "DIBCanvas.h"

#include <cstdint>

namespace vcl::win {

// The 96-DPI scale is the identity, so coordinates drawn here are device pixels and are never
// rescaled.
TDIBCanvas::TDIBCanvas(int32_t width, int32_t height, HDC ownerDc)
    : TCanvas(TDpiScale(kDefaultDpi)),
      FWidth(width),
      FHeight(height),
      FOwnerHandle(ownerDc ? ownerDc : GetDC(nullptr)),
      FOwnerHandleRelease(ownerDc == nullptr) {}

TDIBCanvas::~TDIBCanvas() {
  FreeHandle();
  // FreeHandle runs first, so the memory DC and the DIB are gone before a screen DC taken by the
  // constructor is given back.
  if (FOwnerHandleRelease && FOwnerHandle) ReleaseDC(nullptr, FOwnerHandle);
}

void TDIBCanvas::SetWidth(int32_t width) {
  if (width == FWidth) return;
  // The DIB is freed rather than resized, so the next GetHandle builds one of the new size; this
  // also clears FFailed, so a size that failed before is tried again.
  FreeHandle();
  FWidth = width;
}

void TDIBCanvas::SetHeight(int32_t height) {
  if (height == FHeight) return;
  FreeHandle();
  FHeight = height;
}

void TDIBCanvas::FreeHandle() {
  // The canvas gives the memory DC its own bitmap back before the DIB is deleted.
  SetHandle(nullptr, false);
  FHandleDIB.reset();
  FHandleDIBBits = nullptr;
  FFailed = false;
}

HDC TDIBCanvas::GetHandle() {
  if (HDC dc = TCanvas::GetHandle()) return dc;
  if (FFailed || !FOwnerHandle || FWidth <= 0 || FHeight <= 0) return nullptr;
  // Width × height × 4 bytes must fit a 32-bit signed size; 20000 × 30000 = 600,000,000 pixels is
  // above INT32_MAX / 4 (536,870,911), so GetHandle returns null.
  if (int64_t{FWidth} * FHeight > INT32_MAX / 4) return nullptr;  // beyond what a DIB can hold
  // The flag is set before the attempt, so every early return below leaves it set and later calls
  // skip straight to null until FreeHandle clears it.
  FFailed = true;
  UniqueMemoryDc memory(CreateCompatibleDC(FOwnerHandle));
  if (!memory) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = FWidth;
  info.bmiHeader.biHeight = FHeight;  // bottom-up rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = static_cast<DWORD>(int64_t{FWidth} * FHeight * 4);
  void* bits = nullptr;
  UniqueHBitmap dib(CreateDIBSection(FOwnerHandle, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!dib || !bits) return nullptr;
  FFailed = false;
  FHandleDIB = std::move(dib);
  FHandleDIBBits = bits;
  HDC dc = memory.release();
  SetHandle(dc, true);
  SelectObject(dc, FHandleDIB.get());
  return dc;
}

uint8_t* TDIBCanvas::GetScanLine(int32_t row) {
  if (!Handle() || !FHandleDIBBits || row < 0 || row >= FHeight) return nullptr;
  // At 32 bits per pixel the stride is width × 4 with no padding: width 10 gives (320 + 31) / 32 ×
  // 4 = 40 bytes. With height 5, row 0 is stored fifth, at offset 4 × 40.
  const int64_t stride = (int64_t{FWidth} * 32 + 31) / 32 * 4;
  const int64_t stored = FHeight - row - 1;  // bottom-up
  return static_cast<uint8_t*>(FHandleDIBBits) + stride * stored;
}

}  // namespace vcl::win
