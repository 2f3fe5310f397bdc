// The test helpers themselves: the other toolkit tests trust what they report.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <vector>

#include "Capture.h"
#include "GdiObjects.h"
#include "Pump.h"
#include "Watchdog.h"

namespace {

// Red and blue of the left colour differ, so a capture that swapped channels would fail the
// checks.
constexpr COLORREF kLeftColour = RGB(0xF5, 0x85, 0x00);
constexpr COLORREF kRightColour = RGB(0x2A, 0x2A, 0x2A);

// Paints its left half in one colour and its right half in another, on WM_PAINT and WM_PRINTCLIENT.
LRESULT CALLBACK TwoColourProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto paint = [window](HDC dc) {
    RECT client{};
    GetClientRect(window, &client);
    RECT left = client;
    // For the 100-pixel-wide client, the left half covers x 0 to 49 and the right half covers x 50
    // to 99, the columns the capture test checks.
    left.right = client.right / 2;
    RECT right = client;
    right.left = left.right;
    // Both brushes are deleted after use, so painting adds no lasting GDI objects.
    const HBRUSH leftBrush = CreateSolidBrush(kLeftColour);
    const HBRUSH rightBrush = CreateSolidBrush(kRightColour);
    FillRect(dc, &left, leftBrush);
    FillRect(dc, &right, rightBrush);
    DeleteObject(leftBrush);
    DeleteObject(rightBrush);
  };
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      paint(BeginPaint(window, &ps));
      EndPaint(window, &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      paint(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// The RegisterClassExW result is ignored, and the window is shown without activation so the test's
// focus stays put.
HWND CreateTestWindow(const wchar_t* className, WNDPROC proc, DWORD exStyle, const RECT& rect, HBRUSH background) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = className;
  RegisterClassExW(&windowClass);
  const HWND window = CreateWindowExW(exStyle, className, L"", WS_POPUP, rect.left, rect.top, rect.right - rect.left,
                                      rect.bottom - rect.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window != nullptr) ShowWindow(window, SW_SHOWNOACTIVATE);
  return window;
}

// Compares blue, green and red separately. For example, 0x808080 against 0x7F7F7F with tolerance 2
// passes.
bool Near(uint32_t rgb, uint32_t expected, int tolerance) {
  for (int shift = 0; shift <= 16; shift += 8) {
    const int a = static_cast<int>((rgb >> shift) & 0xFF);
    const int b = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - b) > tolerance) return false;
  }
  return true;
}

TEST(GdiObjectCounter, SeesObjectsMadeAndFreed) {
  const size_t before = vcltest::CountGdiObjects();
  ASSERT_GT(before, 0u);
  std::vector<HBRUSH> brushes;
  for (int i = 0; i < 100; ++i) brushes.push_back(CreateSolidBrush(RGB(i, 0, 0)));
  // Exactly 100 more means both the counter and the brushes are seen one by one.
  EXPECT_EQ(vcltest::CountGdiObjects(), before + 100);
  for (HBRUSH brush : brushes) DeleteObject(brush);
  EXPECT_EQ(vcltest::CountGdiObjects(), before);
}

TEST(WindowCapture, ReadsBackWhatAWindowPaintsThroughPrintAndOnTheScreen) {
  const RECT rect{200, 150, 300, 190};
  const HWND window = CreateTestWindow(L"VclTestTwoColour", TwoColourProc, 0, rect, nullptr);
  ASSERT_NE(window, nullptr);
  // The wait lets the window paint before the screen capture reads it.
  vcltest::PumpFor(300);

  for (const vcltest::TPixels& pixels :
       {vcltest::CaptureWindow(window), vcltest::CaptureClient(window), vcltest::CaptureScreen(rect)}) {
    // 300 − 200 by 190 − 150. A WS_POPUP window has no frame, so window, client and screen
    // captures share this size.
    ASSERT_EQ(pixels.Width, 100);
    ASSERT_EQ(pixels.Height, 40);
    EXPECT_EQ(pixels.At(0, 0), vcltest::Rgb(kLeftColour));
    EXPECT_EQ(pixels.At(49, 39), vcltest::Rgb(kLeftColour));
    EXPECT_EQ(pixels.At(50, 0), vcltest::Rgb(kRightColour));
    EXPECT_EQ(pixels.At(99, 39), vcltest::Rgb(kRightColour));
    EXPECT_EQ(pixels.At(100, 0), 0xFFFFFFFFu);
  }
  DestroyWindow(window);
}

TEST(WindowCapture, ScreenShowsPartialAlphaBlended) {
  // Needs a compositor on the display: the test runner starts one (scripts/wine-run.sh --compositor).
  const RECT rect{400, 300, 480, 360};
  // The black layered window at alpha 128 lies over white, so each channel blends to 255 × 127 /
  // 255 = 127, which is 0x7F.
  const HWND white = CreateTestWindow(L"VclTestWhite", DefWindowProcW, 0, rect,
                                      static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const HWND black = CreateTestWindow(L"VclTestBlack", DefWindowProcW, WS_EX_LAYERED | WS_EX_TOPMOST, rect,
                                      static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ASSERT_NE(white, nullptr);
  ASSERT_NE(black, nullptr);
  SetLayeredWindowAttributes(black, 0, 128, LWA_ALPHA);
  uint32_t centre = 0;
  vcltest::PumpUntil(
      [&] {
        // (40, 30) is the centre of the 80 × 60 rectangle.
        centre = vcltest::CaptureScreen(rect).At(40, 30);
        return Near(centre, 0x7F7F7F, 2);
      },
      3000);
  EXPECT_TRUE(Near(centre, 0x7F7F7F, 2)) << std::hex << centre << " (is a compositor running on the display?)";
  DestroyWindow(black);
  DestroyWindow(white);
}

TEST(Watchdog, AnswersAMessageBox) {
  // MessageBoxW blocks until the watchdog posts IDNO 20 ms after the box appears. Handled() is
  // already 1 on return because it counts before acting.
  vcltest::TWindowWatchdog watchdog(vcltest::kDialogWindowClass, vcltest::PressDialogButton(IDNO), 20);
  EXPECT_EQ(MessageBoxW(nullptr, L"Leave the setup?", L"Gearwise", MB_YESNO), IDNO);
  EXPECT_EQ(watchdog.Handled(), 1);
}

TEST(HighDpiPrefix, SystemRunsAtOneAndAHalfTimesTheDefault) {
  const HDC screen = GetDC(nullptr);
  // 144 is the default 96 dots per inch times 1.5.
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 144);
  ReleaseDC(nullptr, screen);
}

}  // namespace
