#pragma once
// Pixels of a control as it paints itself: its client area printed (WM_PRINTCLIENT) into a
// 32-bit bitmap of the client's device size.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace controltest {

class TClientPixels {
 public:
  explicit TClientPixels(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    FWidth = client.right;
    FHeight = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = FWidth;
    info.bmiHeader.biHeight = -FHeight;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!memory || !bitmap || FWidth <= 0 || FHeight <= 0) {
      if (bitmap) DeleteObject(bitmap);
      if (memory) DeleteDC(memory);
      return;
    }
    const HGDIOBJ old = SelectObject(memory, bitmap);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
    GdiFlush();
    const auto* pixels = static_cast<const uint32_t*>(bits);
    FPixels.assign(pixels, pixels + static_cast<size_t>(FWidth) * FHeight);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
  }

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // The pixel as a COLORREF (0x00BBGGRR), like the toolkit's colours.
  uint32_t At(int x, int y) const {
    const uint32_t p = FPixels.at(static_cast<size_t>(y) * FWidth + x);
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
  }
  // How many pixels of the row have the colour.
  int CountInRow(int y, uint32_t color) const {
    int n = 0;
    for (int x = 0; x < FWidth; ++x) n += At(x, y) == color ? 1 : 0;
    return n;
  }

 private:
  int FWidth = 0;
  int FHeight = 0;
  std::vector<uint32_t> FPixels;
};

}  // namespace controltest
