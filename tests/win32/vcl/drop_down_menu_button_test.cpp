// The drop-down menu button: as wide as its caption plus the arrow, the arrow's strip row by the
// button's state, and a click on the text or on the arrow opening the menu below the button.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>

#include "Capture.h"
#include "HostWindow.h"
#include "Pump.h"
#include "Watchdog.h"
#include "win32/Vcl/Dpi.h"
#include "win32/Vcl/DropDownMenuButton.h"
#include "win32/Vcl/Labels.h"

namespace {

using vcl::TPoint;
using vcl::win::Create;
using vcl::win::TControlPtr;
using vcl::win::TDropDownMenuButton;

class DropDownMenuButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(host, nullptr);
    button = Create<TDropDownMenuButton>(host);
    button->SetBackgroundColor(0xFAFAFA);
    button->SetBounds(20, 30, 50, 28);
    button->SetCaption(u"Deutsch");
    button->IconDropDownMenu().AddItem(std::make_unique<vcl::win::TMenuItem>())->SetCaption(u"English");
    vcltest::PumpFor(100);
  }
  void TearDown() override { button.reset(); }

  static void Send(HWND window, UINT message, TPoint point, WPARAM keys = 0) {
    SendMessageW(window, message, keys, MAKELPARAM(point.X, point.Y));
  }
  void ClickAt(TPoint point) {
    Send(button->Handle(), WM_MOUSEMOVE, point);
    Send(button->Handle(), WM_LBUTTONDOWN, point, MK_LBUTTON);
    Send(button->Handle(), WM_LBUTTONUP, point);
    vcltest::PumpPending();
  }
  // The top-left corner of the menu that opens (screen pixels); (-1, -1) when none did.
  static POINT MenuCornerWhenOpenedBy(const std::function<void()>& open) {
    std::atomic<LONG> left{-1}, top{-1};
    vcltest::TWindowWatchdog watchdog(
        vcltest::kMenuWindowClass,
        [&, close = vcltest::CloseMenu()](HWND menu) {
          RECT at{};
          GetWindowRect(menu, &at);
          left = at.left;
          top = at.top;
          close(menu);
        },
        20);
    open();
    return {left.load(), top.load()};
  }
  // The arrow's pixels as the button paints them now.
  vcltest::TPixels Arrow() {
    button->Invalidate();
    vcltest::PumpFor(30);
    const vcl::TRect icon = vcl::win::TDpiScale::System().Scale(button->Icon().IconRect());
    return vcltest::CaptureClient(button->Handle()).Crop(vcl::win::ToRECT(icon));
  }

  vcltest::THostWindow hostWindow{L"VclDropDownTestHost", 100, 100, 300, 120};
  HWND host = hostWindow.Handle();
  TControlPtr<TDropDownMenuButton> button;
};

TEST_F(DropDownMenuButtonTest, IsAsWideAsItsCaptionPlusTheArrowRowAndGap) {
  auto plain = Create<vcl::win::TLabel>(host);
  plain->SetFont(button->Font());
  plain->SetAutoWidth(true);
  plain->SetBounds(20, 70, 10, 28);
  plain->SetCaption(u"Deutsch");
  vcltest::PumpFor(100);

  // The arrow strip is 10 x 24: one row of 10 x 6, after a gap of 6; 3 pixels at each side.
  EXPECT_EQ(button->Icon().GetWidth(), 10);
  EXPECT_EQ(button->Icon().GetHeight(), 6);
  EXPECT_EQ(button->Width(), 3 + plain->Width() + 6 + 10 + 3);
  EXPECT_EQ(button->Icon().IconRect().Right, button->Width() - 3);
  EXPECT_EQ(button->Font().Height, -14);

  // A longer caption widens it at once, before any paint.
  const int32_t before = button->Width();
  button->SetCaption(u"Deutsch (Schweiz)");
  EXPECT_GT(button->Width(), before);
}

TEST_F(DropDownMenuButtonTest, ClickOnTextOrArrowOpensTheMenuBelowTheButton) {
  const vcl::TRect icon = button->Icon().IconRect();
  ASSERT_FALSE(icon.IsEmpty());
  RECT expected{};
  GetWindowRect(button->Handle(), &expected);
  struct {
    const char* where;
    TPoint point;
  } const cases[] = {{"text", {3, button->Height() / 2}}, {"arrow", {icon.Left + 2, icon.Top + 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    // At the button's lower-left corner, wherever the click was.
    const POINT menu = MenuCornerWhenOpenedBy([&] { ClickAt(c.point); });
    EXPECT_EQ(menu.x, expected.left);
    EXPECT_EQ(menu.y, expected.bottom);
  }

  // With a click handler the text clicks instead; the arrow still opens the menu.
  int clicks = 0;
  button->SetOnClick([&](vcl::win::TControl&) { ++clicks; });
  ClickAt(cases[0].point);
  EXPECT_EQ(clicks, 1);
  vcltest::TWindowWatchdog watchdog(vcltest::kMenuWindowClass, vcltest::CloseMenu(), 20);
  ClickAt(cases[1].point);
  EXPECT_EQ(watchdog.Handled(), 1);
  EXPECT_EQ(clicks, 1);
}

// At 144 DPI the button is 1.5 times as tall on the screen and the menu still opens right below it.
TEST_F(DropDownMenuButtonTest, HighDpiMenuOpensBelowTheScaledButton) {
  RECT onScreen{};
  GetWindowRect(button->Handle(), &onScreen);
  EXPECT_EQ(onScreen.bottom - onScreen.top, vcl::win::TDpiScale::System().Scale(28));
  const POINT menu = MenuCornerWhenOpenedBy([&] { button->DropDown(); });
  EXPECT_EQ(menu.x, onScreen.left);
  EXPECT_EQ(menu.y, onScreen.bottom);
}

TEST_F(DropDownMenuButtonTest, ArrowRowFollowsTheState) {
  const vcltest::TPixels normal = Arrow();
  ASSERT_FALSE(normal.Empty());
  Send(button->Handle(), WM_MOUSEMOVE, {3, 3});
  const vcltest::TPixels over = Arrow();
  Send(button->Handle(), WM_LBUTTONDOWN, {3, 3}, MK_LBUTTON);
  const vcltest::TPixels pressed = Arrow();
  Send(button->Handle(), WM_CANCELMODE, {0, 0});
  Send(button->Handle(), WM_MOUSELEAVE, {0, 0});
  button->SetEnabled(false);
  const vcltest::TPixels disabled = Arrow();

  EXPECT_NE(over.Rgb, normal.Rgb);
  EXPECT_NE(pressed.Rgb, over.Rgb);
  EXPECT_NE(disabled.Rgb, normal.Rgb);
  button->SetEnabled(true);
  EXPECT_EQ(Arrow().Rgb, normal.Rgb);
}

}  // namespace
