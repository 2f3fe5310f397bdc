// The borderless form on a real window: its size and frame, the shadow that follows it and hides
// when it is minimized, the caption that drags it, its system menu, and its pixels read back.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <vector>

#include "Capture.h"
#include "Platform/Threads.h"
#include "Pump.h"
#include "Win32ResourceStore.h"
#include "win32/Vcl/EmbeddedFont.h"
#include "win32/Vcl/DIBCanvas.h"
#include "win32/Vcl/Form.h"

namespace vcl::win {
namespace {

using vcltest::PumpFor;
using vcltest::PumpUntil;

RECT WindowRectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = Create<TCustomForm>(nullptr);
    ASSERT_NE(form_->Handle(), nullptr);
    form_->SetBounds(100, 80, 551, 300);
    form_->Show();
    PumpFor(100);
  }
  TControlPtr<TCustomForm> form_;
};

TEST_F(FormTest, IsABorderlessPopupWithItsShadowAroundIt) {
  const HWND window = form_->Handle();
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  EXPECT_EQ(style & (WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX), WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX);
  EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_CAPTION | WS_THICKFRAME), 0);
  const RECT r = WindowRectOf(window);
  EXPECT_EQ(r.right - r.left, 551);
  EXPECT_EQ(r.bottom - r.top, 300);
  EXPECT_EQ(form_->ClientRect(), (TRect{1, 35, 550, 299}));
  EXPECT_EQ(form_->CaptionRect(), (TRect{1, 1, 550, 35}));

  TFormShadow* shadow = form_->Shadow();
  ASSERT_NE(shadow, nullptr);
  EXPECT_TRUE(shadow->Visible());
  EXPECT_TRUE(IsWindowVisible(shadow->Handle()));
  const RECT s = WindowRectOf(shadow->Handle());
  EXPECT_EQ(s.left, 89);
  EXPECT_EQ(s.top, 69);
  EXPECT_EQ(s.right - s.left, 573);
  EXPECT_EQ(s.bottom - s.top, 322);
  EXPECT_EQ(GetWindow(window, GW_HWNDNEXT), shadow->Handle());
}

TEST_F(FormTest, ShadowFollowsAMoveWithoutANewPictureAndHidesWhileMinimized) {
  TFormShadow* shadow = form_->Shadow();
  const uint32_t renders = shadow->RenderCount();
  form_->SetBounds(300, 200, 551, 300);
  PumpFor(50);
  RECT s = WindowRectOf(shadow->Handle());
  EXPECT_EQ(s.left, 289);
  EXPECT_EQ(s.top, 189);
  EXPECT_EQ(shadow->RenderCount(), renders);
  form_->SetBounds(300, 200, 600, 320);
  PumpFor(50);
  s = WindowRectOf(shadow->Handle());
  EXPECT_EQ(s.right - s.left, 622);
  EXPECT_EQ(shadow->RenderCount(), renders + 1);

  ShowWindow(form_->Handle(), SW_MINIMIZE);
  PumpFor(50);
  EXPECT_FALSE(shadow->Visible());
  EXPECT_FALSE(IsWindowVisible(shadow->Handle()));
  ShowWindow(form_->Handle(), SW_RESTORE);
  PumpFor(50);
  EXPECT_TRUE(shadow->Visible());

  form_->Hide();
  PumpFor(50);
  EXPECT_FALSE(IsWindowVisible(shadow->Handle()));
  // Resizing a hidden form does not bring its shadow back on its own.
  form_->SetBounds(300, 200, 551, 300);
  PumpFor(50);
  EXPECT_FALSE(IsWindowVisible(shadow->Handle()));
}

TEST_F(FormTest, CaptionButtonsSitAtTheRightAndFollowTheirState) {
  TSysCommandButton* close = form_->SysCommand(TFormSysCommand::fscClose);
  TSysCommandButton* minimize = form_->SysCommand(TFormSysCommand::fscMinimize);
  ASSERT_NE(close, nullptr);
  ASSERT_NE(minimize, nullptr);
  EXPECT_EQ(close->WindowRect(), (TRect{511, 7, 535, 31}));
  EXPECT_EQ(minimize->WindowRect(), (TRect{477, 7, 501, 31}));

  // Close disabled and hidden: minimize moves to the right edge.
  form_->Perform(CM_SYSCOMMANDSTATE, static_cast<WPARAM>(TFormSysCommand::fscClose), 2 | 8);
  EXPECT_FALSE(close->Enabled());
  EXPECT_FALSE(close->Visible());
  EXPECT_EQ(minimize->WindowRect(), (TRect{511, 7, 535, 31}));
  form_->Perform(CM_SYSCOMMANDSTATE, static_cast<WPARAM>(TFormSysCommand::fscClose), 1 | 4);
  EXPECT_TRUE(close->Enabled());
  EXPECT_TRUE(close->Visible());
  EXPECT_EQ(minimize->WindowRect(), (TRect{477, 7, 501, 31}));
}

TEST_F(FormTest, CaptionStripDragsTheFormAndTheRestDoesNot) {
  const RECT r = WindowRectOf(form_->Handle());
  auto hit = [&](int x, int y) {
    return SendMessageW(form_->Handle(), WM_NCHITTEST, 0, MAKELPARAM(r.left + x, r.top + y));
  };
  EXPECT_EQ(hit(200, 17), HTCAPTION);
  EXPECT_EQ(hit(2, 2), HTCAPTION);
  EXPECT_EQ(hit(200, 35), HTCLIENT);
  EXPECT_EQ(hit(200, 150), HTCLIENT);
}

TEST_F(FormTest, SystemMenuHasNoSizeMaximizeOrRestore) {
  // A right click on the caption shows the system menu; a watchdog reads it and closes it.
  std::atomic<bool> stop{false};
  std::vector<UINT> shown;
  auto watchdog = platform::SystemThreads().Start([&] {
    while (!stop) {
      if (HWND menuWindow = FindWindowW(L"#32768", nullptr); menuWindow && IsWindowVisible(menuWindow)) {
        auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, 0x01E1 /* MN_GETHMENU */, 0, 0));
        for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) shown.push_back(GetMenuItemID(menu, i));
        PostMessageW(menuWindow, WM_KEYDOWN, VK_ESCAPE, 0);
        return;
      }
      Sleep(20);
    }
  });
  ASSERT_TRUE(watchdog);
  const RECT r = WindowRectOf(form_->Handle());
  PostMessageW(form_->Handle(), WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(r.left + 100, r.top + 15));
  PumpUntil([&] { return !shown.empty(); }, 5000);
  stop = true;
  watchdog->Join();
  ASSERT_FALSE(shown.empty());
  for (UINT removed : {SC_SIZE, SC_MAXIMIZE, SC_RESTORE})
    EXPECT_EQ(std::count(shown.begin(), shown.end(), removed), 0) << std::hex << removed;
  EXPECT_EQ(std::count(shown.begin(), shown.end(), SC_CLOSE), 1);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), SC_MINIMIZE), 1);
  // Alt+Space shows the same menu.
  HMENU own = GetSystemMenu(form_->Handle(), FALSE);
  EXPECT_EQ(GetMenuState(own, SC_SIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
}

TEST_F(FormTest, PaintsItsFrameCaptionStripAndBackground) {
  const HWND window = form_->Handle();
  TDIBCanvas capture(551, 300, nullptr);
  HDC dc = capture.Handle();
  ASSERT_NE(dc, nullptr);
  SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_ERASEBKGND | PRF_CLIENT | PRF_NONCLIENT);
  auto at = [&](int x, int y) {
    const uint8_t* p = capture.GetScanLine(y) + x * 4;
    return RGB(p[2], p[1], p[0]);
  };
  const COLORREF frame = RGB(0x73, 0x73, 0x73), page = RGB(0xFA, 0xFA, 0xFA);
  for (POINT p : {POINT{0, 0}, POINT{550, 0}, POINT{0, 299}, POINT{550, 299}, POINT{275, 0}, POINT{0, 150}})
    EXPECT_EQ(at(p.x, p.y), frame) << p.x << "," << p.y;
  for (POINT p : {POINT{1, 1}, POINT{275, 17}, POINT{275, 34}, POINT{275, 150}, POINT{549, 298}})
    EXPECT_EQ(at(p.x, p.y), page) << p.x << "," << p.y;
}

// The process's live GDI objects: every handle value that names an object (GetGuiResources
// answers 0 under Wine).
int LiveGdiObjects() {
  int count = 0;
  for (uintptr_t i = 1; i <= 0xFFFF; ++i)
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(i)) != 0) ++count;
  return count;
}

TEST_F(FormTest, RepaintsWithIconAndTitleLeaveNoGdiObjectsBehind) {
  form_->Icon().SetResourceID(u"ICON_MIN_BTN");
  form_->SetShowCaptionText(true);
  form_->SetCaption(u"Gearwise Setup");
  auto repaint = [&] {
    RedrawWindow(form_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  };
  repaint();
  const int before = LiveGdiObjects();
  for (int i = 0; i < 1000; ++i) repaint();
  EXPECT_LE(LiveGdiObjects(), before);
}

// Rows of the area that hold any ink (a pixel clearly darker than the page).
int InkedRows(const vcltest::TPixels& pixels, int left, int top, int right, int bottom) {
  int rows = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (((pixels.At(x, y) >> 8) & 0xFF) < 0xE0) {
        ++rows;
        break;
      }
    }
  }
  return rows;
}

// Runs in the prefix set to 144 DPI (the vcl_tests_144dpi run).
TEST(FormHighDpi, FormIs827By450AndItsCaptionTextOneAndAHalfTimesAsTall) {
  ASSERT_EQ(SystemDpi(), 144);
  win32::Win32ResourceStore resources;
  TEmbeddedFont embedded(resources);
  auto form = Create<TCustomForm>(nullptr);
  form->SetBounds(100, 80, 551, 300);
  form->SetShowCaptionText(true);
  form->SetCaption(u"Gearwise Setup");
  form->Show();
  PumpFor(100);
  const RECT r = WindowRectOf(form->Handle());
  EXPECT_EQ(r.right - r.left, 827);
  EXPECT_EQ(r.bottom - r.top, 450);
  const RECT s = WindowRectOf(form->Shadow()->Handle());
  EXPECT_EQ(s.right - s.left, 827 + 2 * 17);

  const vcltest::TPixels window = vcltest::CaptureWindow(form->Handle());
  ASSERT_FALSE(window.Empty());
  const int scaled = InkedRows(window, 15, 3, 400, 52);  // the caption strip inside the frame

  TDIBCanvas normal(300, 40, nullptr);
  normal.FillRect({0, 0, 300, 40}, clWhite);
  normal.SelectFont(form->Font());
  TRect text{0, 0, 300, 34};
  normal.DrawText(u"Gearwise Setup", text, 255, kCaptionTextFlags);
  vcltest::TPixels reference;
  reference.Width = 300;
  reference.Height = 40;
  for (int y = 0; y < 40; ++y) {
    const uint8_t* row = normal.GetScanLine(y);
    for (int x = 0; x < 300; ++x) reference.Rgb.push_back((row[x * 4 + 2] << 16) | (row[x * 4 + 1] << 8) | row[x * 4]);
  }
  const int unscaled = InkedRows(reference, 0, 0, 300, 40);
  ASSERT_GT(unscaled, 5);
  // The font is made 1.5 times as tall (-21 for -14); its ink grows by that, give or take the
  // rasterizer's rounding of stems and descenders.
  TFont font(form->Font());
  LOGFONTW made{};
  GetObjectW(font.Handle(), sizeof made, &made);
  EXPECT_EQ(made.lfHeight, -21);
  EXPECT_GE(scaled * 10, unscaled * 13) << scaled << " rows at 144 DPI, " << unscaled << " at 96";
  EXPECT_LE(scaled * 10, unscaled * 16) << scaled << " rows at 144 DPI, " << unscaled << " at 96";
}

}  // namespace
}  // namespace vcl::win
