// The form's drop shadow as a real layered window: size, place and z-order beside a form window,
// moves without a new picture, a display change that makes the window again, and its end.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "Pump.h"
#include "win32/Vcl/FormShadow.h"

namespace vcl::win {
namespace {

void PumpMessages() { vcltest::PumpFor(50); }

RECT WindowRectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

class FormShadowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = CreateWindowExW(0, L"STATIC", L"form", WS_POPUP | WS_VISIBLE, 100, 80, 551, 300, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(form_, nullptr);
  }
  void TearDown() override { DestroyWindow(form_); }

  // What the form does when it is shown at its place.
  void Follow(TFormShadow& shadow) {
    const RECT r = WindowRectOf(form_);
    shadow.SetVisible(true);
    shadow.UpdatePosition(r.left, r.top);
    shadow.UpdateSize(r.right - r.left, r.bottom - r.top);
    shadow.UpdateZOrder();
  }

  HWND form_ = nullptr;
};

TEST_F(FormShadowTest, SurroundsTheFormDirectlyBelowIt) {
  TFormShadow shadow(form_, 11);
  ASSERT_NE(shadow.Handle(), nullptr);
  EXPECT_FALSE(IsWindowVisible(shadow.Handle()));
  Follow(shadow);
  const RECT r = WindowRectOf(shadow.Handle());
  EXPECT_EQ(r.left, 89);
  EXPECT_EQ(r.top, 69);
  EXPECT_EQ(r.right - r.left, 573);
  EXPECT_EQ(r.bottom - r.top, 322);
  EXPECT_TRUE(IsWindowVisible(shadow.Handle()));
  EXPECT_EQ(GetWindow(form_, GW_HWNDNEXT), shadow.Handle());
  const LONG_PTR exStyle = GetWindowLongPtrW(shadow.Handle(), GWL_EXSTYLE);
  EXPECT_EQ(exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE),
            WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE);

  // The region is the band around the form: the form's own area is cut out.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(shadow.Handle(), region), ERROR);
  EXPECT_TRUE(PtInRegion(region, 5, 150));
  EXPECT_TRUE(PtInRegion(region, 300, 316));
  EXPECT_FALSE(PtInRegion(region, 11, 11));
  EXPECT_FALSE(PtInRegion(region, 300, 150));
  EXPECT_FALSE(PtInRegion(region, 0, 0));  // rounded corner
  DeleteObject(region);
  EXPECT_TRUE(std::count(TFormShadow::AllShadows().begin(), TFormShadow::AllShadows().end(), &shadow) == 1);
}

TEST_F(FormShadowTest, MovesWithoutANewPictureAndResizesWithOne) {
  TFormShadow shadow(form_, 11);
  Follow(shadow);
  const uint32_t renders = shadow.RenderCount();
  EXPECT_EQ(renders, 1u);
  shadow.UpdatePosition(300, 200);
  shadow.UpdateSize(551, 300);  // unchanged size
  EXPECT_EQ(shadow.RenderCount(), renders);
  RECT r = WindowRectOf(shadow.Handle());
  EXPECT_EQ(r.left, 289);
  EXPECT_EQ(r.top, 189);
  shadow.UpdateSize(600, 320);
  EXPECT_EQ(shadow.RenderCount(), renders + 1);
  r = WindowRectOf(shadow.Handle());
  EXPECT_EQ(r.right - r.left, 622);
  EXPECT_EQ(r.bottom - r.top, 342);
  shadow.SetVisible(false);
  EXPECT_FALSE(IsWindowVisible(shadow.Handle()));
}

TEST_F(FormShadowTest, DisplayChangeMakesTheWindowAgainWhereItWas) {
  TFormShadow shadow(form_, 11);
  TFormShadow other(form_, 11);
  Follow(shadow);
  const HWND before = shadow.Handle();
  const HWND otherBefore = other.Handle();
  const RECT where = WindowRectOf(before);
  SendMessageW(before, WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768));
  EXPECT_FALSE(IsWindow(before));
  PumpMessages();
  ASSERT_NE(shadow.Handle(), nullptr);
  EXPECT_TRUE(IsWindow(shadow.Handle()));
  const RECT after = WindowRectOf(shadow.Handle());
  EXPECT_EQ(after.left, where.left);
  EXPECT_EQ(after.top, where.top);
  EXPECT_EQ(after.right - after.left, 573);
  EXPECT_TRUE(IsWindowVisible(shadow.Handle()));
  EXPECT_EQ(GetWindow(form_, GW_HWNDNEXT), shadow.Handle());
  // Only the window that got the message was made again.
  EXPECT_EQ(other.Handle(), otherBefore);
  EXPECT_TRUE(IsWindow(otherBefore));
}

TEST_F(FormShadowTest, GoesForGoodWithItsObject) {
  HWND window = nullptr;
  {
    TFormShadow shadow(form_, 11);
    Follow(shadow);
    window = shadow.Handle();
  }
  PumpMessages();
  EXPECT_FALSE(IsWindow(window));
  for (TFormShadow* s : TFormShadow::AllShadows()) EXPECT_NE(s->Handle(), window);
  EXPECT_EQ(FindWindowW(L"TFormShadow", nullptr), nullptr);
}

}  // namespace
}  // namespace vcl::win
