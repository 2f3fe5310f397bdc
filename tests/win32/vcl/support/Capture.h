#pragma once
// Pixels of a window, read back for checks at a few points and for the gallery's screenshots.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vcltest {

// Top-down rows of 0x00RRGGBB values.
struct TPixels {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Rgb;

  bool Empty() const { return Rgb.empty(); }
  // 0xFFFFFFFF outside the picture, which no pixel can be.
  uint32_t At(int x, int y) const;
  TPixels Crop(const RECT& rect) const;
  // How many pixels of row y have the value.
  int CountInRow(int y, uint32_t rgb) const;
};

// RGB value of a COLORREF (0x00BBGGRR), for comparing with TPixels::At.
constexpr uint32_t Rgb(COLORREF color) {
  return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

// What the window paints of itself (PrintWindow), whatever covers it on the screen.
TPixels CaptureWindow(HWND window);
// Its client area through WM_PRINTCLIENT alone.
TPixels CaptureClient(HWND window);
// What the screen shows in a rectangle (screen coordinates): composed windows, shadows, menus.
TPixels CaptureScreen(const RECT& rect);

// Writes the pixels as an 8-bit RGB PNG; false when the file cannot be written.
bool SavePng(const TPixels& pixels, const std::wstring& path);

}  // namespace vcltest
