#include <gtest/gtest.h>

#include "Stub/Frame/ContentLayout.h"
#include "Stub/Frame/ProgressPageLayout.h"
#include "ui/RecordingCanvas.h"

using namespace stub::frame;
using vcl::TPoint;
using vcl::TRect;
using vcl::TSize;

namespace {
constexpr TSize kPage{549, kProgressContentHeight};
}

TEST(ContentLayout, PageOneLaysTheTextOverTheAnimationAndTheLogoBelowIt) {
  const TContentPage1Layout layout = LayoutContentPage1(kPage, {360, 170}, 44, {180, 60});
  EXPECT_EQ(layout.animation, TRect::FromSize(94, 15, 360, 170));
  EXPECT_EQ(layout.text, TRect::FromSize(48, 15, 453, 44));
  // A page narrower than the animation: the text keeps the picture's width less the insets.
  EXPECT_EQ(LayoutContentPage1({300, 198}, {360, 170}, 44, {180, 60}).text.Width(), 264);
  // Centred in the 139 pixels below the text's bottom (59).
  EXPECT_EQ(layout.logo, TRect::FromSize(184, 59 + 69 - 30, 180, 60));
}

TEST(ContentLayout, TextPagesCentreTheAnimationByThePicturesSize) {
  const TContentTextPageLayout layout = LayoutContentTextPage(kPage, {330, 44}, {240, 120});
  EXPECT_EQ(layout.text, TRect::FromSize(109, 15, 330, 44));
  EXPECT_EQ(layout.animation, TRect::FromSize(154, 59 + 69 - 60, 240, 120));
}

TEST(ContentLayout, DevicePageTextSitsLeftOfTheMiddleOverThePicture) {
  const TDevicePageLayout layout = LayoutDevicePage(kPage, {150, 63});
  EXPECT_EQ(layout.itemIcon, TRect::FromSize(0, 0, 549, 198));
  EXPECT_EQ(layout.text, TRect::FromSize(186, 15, 150, 63));
}

TEST(ContentLayout, CompositePositionsHalveTowardZero) {
  const TDeviceCompositeLayout layout = LayoutDeviceComposite(kPage, {200, 30}, {140, 140}, {140, 120});
  // x0 = (549 - 200) div 2 - 13 = 161
  EXPECT_EQ(layout.device, (TPoint{36, 28}));
  EXPECT_EQ(layout.pc, (TPoint{338, 38}));
  EXPECT_EQ(layout.connection, (TPoint{161, 85}));
  // A link wider than the page: (100 - 201) div 2 is -50, not -51.
  EXPECT_EQ(LayoutDeviceComposite({100, 198}, {201, 30}, {}, {}).connection.X, -63);
}

TEST(ContentLayout, CompositeMovesDownBelowATextThatReachesIntoTheLink) {
  const struct {
    int32_t textBottom;
    int32_t shift;
  } cases[] = {
      {0, 0},      // no text
      {60, 0},     // two lines end above the link (at 85)
      {79, 0},     // just clear of it
      {97, 18},    // three lines: the link starts 6 pixels below them
      {200, 30},   // never below the page: the 140-pixel pictures end at 168 + 30 = 198
  };
  for (const auto& c : cases) {
    const TDeviceCompositeLayout layout = LayoutDeviceComposite(kPage, {200, 30}, {140, 140}, {140, 120}, c.textBottom);
    EXPECT_EQ(layout.device, (TPoint{36, 28 + c.shift})) << c.textBottom;
    EXPECT_EQ(layout.pc, (TPoint{338, 38 + c.shift})) << c.textBottom;
    EXPECT_EQ(layout.connection, (TPoint{161, 85 + c.shift})) << c.textBottom;
  }
}

TEST(ContentLayout, CompositeIsDrawnOnThePageColourAndSkipsMissingPictures) {
  fakes::FakePictureSource pictures;
  pictures.Add(u"DEVICE_PRINTER_IMG", {140, 140});
  pictures.Add(u"DEVICE_PC_ICON", {140, 140});
  pictures.Add(u"DEVICE_CONNECTION_ICON", {200, 30});
  fakes::RecordingCanvas canvas;
  PaintDeviceComposite(canvas, pictures, kPage, 0xFAFAFA, u"PRINTER");
  ASSERT_EQ(canvas.Calls(fakes::CanvasCall::Kind::FillRect).size(), 1u);
  EXPECT_EQ(canvas.Calls(fakes::CanvasCall::Kind::FillRect)[0].rect, TRect::FromSize(0, 0, 549, 198));
  const auto drawn = canvas.Calls(fakes::CanvasCall::Kind::DrawPicture);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].text, u"DEVICE_PRINTER_IMG");
  EXPECT_EQ(drawn[0].at, (TPoint{36, 28}));
  EXPECT_EQ(drawn[1].at, (TPoint{338, 28}));
  EXPECT_EQ(drawn[2].at, (TPoint{161, 85}));
  EXPECT_EQ(drawn[2].opacity, vcl::kOpaque);

  fakes::RecordingCanvas without;
  PaintDeviceComposite(without, pictures, kPage, 0xFAFAFA, u"PLOTTER");
  EXPECT_EQ(without.Calls(fakes::CanvasCall::Kind::DrawPicture).size(), 2u);
}

TEST(ContentLayout, CompositeIsBuiltForThePagesRealSize) {
  TDeviceCompositeState composite;
  EXPECT_FALSE(composite.NeedsBuild({0, 0}));  // not placed yet
  EXPECT_TRUE(composite.NeedsBuild({100, 50}));
  composite.Built({100, 50});
  EXPECT_FALSE(composite.NeedsBuild({100, 50}));
  EXPECT_TRUE(composite.NeedsBuild(kPage));  // placed by the form: built again
  composite.Built(kPage);
  EXPECT_FALSE(composite.NeedsBuild(kPage));
  EXPECT_TRUE(composite.NeedsBuild(kPage, 97));  // the text took its size: built again
  composite.Built(kPage, 97);
  EXPECT_FALSE(composite.NeedsBuild(kPage, 97));
}
