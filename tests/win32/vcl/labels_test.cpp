// Labels: plain and HTML captions measured and painted alike, the icon's drop-down menu, and links
// (the hand cursor for this window alone, clicks that reach the handlers or open only web addresses).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Capture.h"
#include "Pump.h"
#include "Watchdog.h"
#include "win32/Vcl/HtmlLabel.h"
#include "win32/Vcl/Labels.h"

namespace {

using vcl::TPoint;
using vcl::win::Create;
using vcl::win::TControlPtr;
using vcl::win::THtmlLabel;
using vcl::win::TLabel;

// A borderless top-level window on the page colour that the labels sit on.
class LabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = CreateSolidBrush(RGB(0xFA, 0xFA, 0xFA));
    windowClass.lpszClassName = L"VclLabelTestHost";
    RegisterClassExW(&windowClass);
    host = CreateWindowExW(0, L"VclLabelTestHost", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 420,
                           200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(host, nullptr);
  }
  void TearDown() override { DestroyWindow(host); }

  template <class T>
  TControlPtr<T> MakeLabel(const char16_t* caption, int32_t top) {
    auto label = Create<T>(host);
    label->SetBounds(10, top, 380, 30);
    label->SetCaption(caption);
    vcltest::PumpFor(50);
    return label;
  }
  static void Post(HWND window, UINT message, TPoint point, WPARAM keys = 0) {
    SendMessageW(window, message, keys, MAKELPARAM(point.X, point.Y));
  }
  static void ClickAt(HWND window, TPoint point) {
    Post(window, WM_MOUSEMOVE, point);
    Post(window, WM_LBUTTONDOWN, point, MK_LBUTTON);
    Post(window, WM_LBUTTONUP, point);
    vcltest::PumpPending();
  }
  // The first x of the label's middle line whose node shows the hand cursor; -1 when none does.
  static int32_t FirstLinkX(THtmlLabel& label, int32_t from = 0) {
    for (int32_t x = from; x < label.Width(); ++x) {
      Post(label.Handle(), WM_MOUSEMOVE, {x, label.Height() / 2});
      if (label.CurrentCursor() == vcl::crHand) return x;
    }
    return -1;
  }

  HWND host = nullptr;
};

TEST_F(LabelTest, HtmlLabelWithoutMarkupMeasuresAndPaintsLikeAPlainLabel) {
  auto plain = MakeLabel<TLabel>(u"Setup downloads Gearwise and starts it", 10);
  auto html = MakeLabel<THtmlLabel>(u"Setup downloads Gearwise and starts it", 50);
  EXPECT_EQ(plain->ContentSize(), html->ContentSize());
  EXPECT_GT(plain->ContentSize().cx, 100);
  const vcltest::TPixels a = vcltest::CaptureClient(plain->Handle());
  const vcltest::TPixels b = vcltest::CaptureClient(html->Handle());
  ASSERT_FALSE(a.Empty());
  EXPECT_EQ(a.Rgb, b.Rgb);

  // With markup the renderer measures: bold text is no narrower than plain text.
  html->SetCaption(u"Setup downloads <b>Gearwise</b> and starts it");
  EXPECT_GE(html->ContentSize().cx, plain->ContentSize().cx);
}

TEST_F(LabelTest, AutoWidthFitsTheCaptionAndWordWrapSwitchesItOff) {
  auto label = MakeLabel<TLabel>(u"Start", 10);
  label->SetAutoWidth(true);
  label->Invalidate();
  vcltest::PumpFor(100);
  EXPECT_EQ(label->Width(), label->ContentSize().cx);
  EXPECT_LT(label->Width(), 100);
  label->SetWordWrap(true);
  EXPECT_FALSE(label->AutoWidth());
}

TEST_F(LabelTest, LinkShowsTheHandForThisWindowOnlyAndTextGoesBackToTheArrow) {
  auto label = MakeLabel<THtmlLabel>(u"By installing you accept the <a href=\"https://lumivane.com/eula\">licence</a>", 10);
  const LONG_PTR classCursor = GetClassLongPtrW(label->Handle(), GCLP_HCURSOR);
  const int32_t link = FirstLinkX(*label);
  ASSERT_GT(link, 0);
  SendMessageW(label->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(label->Handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
  EXPECT_EQ(GetClassLongPtrW(label->Handle(), GCLP_HCURSOR), classCursor);

  Post(label->Handle(), WM_MOUSEMOVE, {2, label->Height() / 2});
  EXPECT_EQ(label->CurrentCursor(), vcl::crNone);
  EXPECT_NE(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
  Post(label->Handle(), WM_MOUSEMOVE, {link + 2, label->Height() / 2});
  SendMessageW(label->Handle(), WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(label->CurrentCursor(), vcl::crNone);
}

TEST_F(LabelTest, LinkClicksOpenOnlyWebAddressesOrGoToTheHandlers) {
  auto label = MakeLabel<THtmlLabel>(
      u"Read the <a href=\"https://lumivane.com/eula\">licence</a> or <a href=\"file:///C:/Windows/notepad.exe\">this</a>", 10);
  std::vector<std::u16string> opened;
  label->SetLinkOpener([&](const std::u16string& address) { opened.push_back(address); });
  int clicks = 0;
  label->SetOnClick([&](vcl::win::TControl&) { ++clicks; });
  const int32_t eula = FirstLinkX(*label);
  ASSERT_GT(eula, 0);
  int32_t file = eula;
  while (file < label->Width() && FirstLinkX(*label, file) == file) ++file;  // past the first link
  file = FirstLinkX(*label, file);
  ASSERT_GT(file, eula);

  ClickAt(label->Handle(), {eula + 2, label->Height() / 2});
  ClickAt(label->Handle(), {file + 2, label->Height() / 2});
  ClickAt(label->Handle(), {2, label->Height() / 2});
  EXPECT_EQ(opened, std::vector<std::u16string>{u"https://lumivane.com/eula"});
  EXPECT_EQ(clicks, 3);

  // A release without a press on the label opens nothing.
  Post(label->Handle(), WM_LBUTTONUP, {eula + 2, label->Height() / 2});
  EXPECT_EQ(opened.size(), 1u);

  std::vector<std::u16string> handled;
  label->SetOnLinkClick([&](THtmlLabel&, vcl::html::THtmlNodeA& link) { handled.push_back(link.Href()); });
  ClickAt(label->Handle(), {file + 2, label->Height() / 2});
  EXPECT_EQ(handled, std::vector<std::u16string>{u"file:///C:/Windows/notepad.exe"});
  EXPECT_EQ(opened.size(), 1u);

  int fragments = 0;
  label->SetOnLinkClick({});
  label->SetOnFragmentClick([&](THtmlLabel&, vcl::html::THtmlNode&) { ++fragments; });
  ClickAt(label->Handle(), {eula + 2, label->Height() / 2});
  ClickAt(label->Handle(), {2, label->Height() / 2});
  EXPECT_EQ(fragments, 2);
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(LabelTest, ClickOnTheIconOpensItsMenuInsteadOfClicking) {
  auto label = MakeLabel<TLabel>(u"English", 10);
  label->Icon().SetIconResource(u"ICON_ARROW_DOWN_BTN");
  label->Icon().SetHorizontalAlign(vcl::THorizontalAlign::haRigh);
  label->Icon().SetIconMargin({6, 0, 0, 0});
  label->IconDropDownMenu().AddItem(std::make_unique<vcl::win::TMenuItem>())->SetCaption(u"Deutsch");
  label->Invalidate();
  vcltest::PumpFor(100);
  const vcl::TRect icon = label->Icon().IconRect();
  ASSERT_FALSE(icon.IsEmpty());
  int clicks = 0;
  label->SetOnClick([&](vcl::win::TControl&) { ++clicks; });
  {
    vcltest::TWindowWatchdog watchdog(vcltest::kMenuWindowClass, vcltest::CloseMenu(), 20);
    ClickAt(label->Handle(), {icon.Left + 1, icon.Top + 1});
    EXPECT_EQ(watchdog.Handled(), 1);
  }
  EXPECT_EQ(clicks, 0);
  ClickAt(label->Handle(), {2, label->Height() / 2});
  EXPECT_EQ(clicks, 1);

  int iconClicks = 0;
  label->SetOnIconClick([&](vcl::win::TControl&) { ++iconClicks; });
  ClickAt(label->Handle(), {icon.Left + 1, icon.Top + 1});
  EXPECT_EQ(iconClicks, 1);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
