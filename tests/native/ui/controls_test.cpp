#include <gtest/gtest.h>

#include "Vcl/Button.h"
#include "Vcl/CheckBox.h"
#include "Vcl/GraphicsGeometry.h"
#include "Vcl/Image.h"
#include "Vcl/ProgressBar.h"
#include "ui/RecordingCanvas.h"

using vcl::TButtonState;
using vcl::TRect;
using vcl::TSize;

namespace {

TEST(ButtonStrip, RowByStatePressedWinsOverHoverOverDisabled) {
  struct Case {
    TButtonState state;
    int32_t row;
  } cases[] = {
      {{true, false, false}, 0}, {{false, false, false}, 1}, {{true, true, false}, 2},
      {{true, true, true}, 3},   {{false, false, true}, 3},  // disabled but pressed
      {{false, true, false}, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(vcl::ButtonStripRow(c.state), c.row);
}

TEST(ButtonStrip, SourceRectShrinksOnlyWithoutNineSliceWhenStretched) {
  const TSize strip{216, 180};  // rows of 45
  const TButtonState hover{true, true, false};
  EXPECT_EQ(vcl::ButtonStripSource(strip, hover, 0, {216, 45}), (TRect{0, 90, 216, 135}));
  EXPECT_EQ(vcl::ButtonStripSource(strip, hover, 0, {300, 60}), (TRect{0, 90, 215, 134}));
  EXPECT_EQ(vcl::ButtonStripSource(strip, hover, 3, {300, 60}), (TRect{0, 90, 216, 135}));
  EXPECT_TRUE(vcl::ButtonStripSource({24, 0}, hover, 0, {24, 24}).IsEmpty());
  EXPECT_EQ(vcl::IconStripSource({10, 24}, 6, {true, false, true}), (TRect{0, 18, 10, 24}));
}

TEST(CheckBoxStrip, CellByStateDisabledWins) {
  const TSize strip{64, 32};
  EXPECT_EQ(vcl::CheckBoxCellSize(strip), (TSize{16, 16}));
  EXPECT_EQ(vcl::CheckBoxCellSource(strip, {false, true, true}, false), (TRect{16, 0, 32, 16}));
  EXPECT_EQ(vcl::CheckBoxCellSource(strip, {true, true, true}, true), (TRect{48, 16, 64, 32}));
  EXPECT_EQ(vcl::CheckBoxCellSource(strip, {true, true, false}, false), (TRect{32, 0, 48, 16}));
  EXPECT_EQ(vcl::CheckBoxCellSource(strip, {true, false, false}, true), (TRect{0, 16, 16, 32}));
}

TEST(CheckBoxLayout, BoxLeftOfTheTextAndSizes) {
  const TSize cell{16, 16};
  const TRect text = vcl::CheckBoxTextRect({0, 0, 300, 40}, cell);
  EXPECT_EQ(text, (TRect{21, 0, 300, 40}));
  EXPECT_EQ(vcl::CheckBoxBoxRect(text, cell, vcl::TVerticalAlign::vaTop), (TRect{0, 3, 16, 19}));
  EXPECT_EQ(vcl::CheckBoxBoxRect(text, cell, vcl::TVerticalAlign::vaCenter), (TRect{0, 12, 16, 28}));
  EXPECT_EQ(vcl::CheckBoxBoxRect(text, cell, vcl::TVerticalAlign::vaBottom), (TRect{0, 24, 16, 40}));
  EXPECT_EQ(vcl::CheckBoxContentSize({70, 14}, cell), (TSize{91, 16}));

  fakes::RecordingCanvas canvas;
  vcl::TLabelOptions options;
  options.AutoHeight = true;
  options.WordWrap = true;
  options.VerticalAlign = vcl::TVerticalAlign::vaTop;
  TRect rect{0, 0, 21 + 10 * 7, 100};
  vcl::CheckBoxCalcSize(canvas, u"Install the offer", options, {16, 20}, rect);  // wraps to two lines
  EXPECT_EQ(rect, (TRect{0, 0, 91, 28}));
  rect = {0, 0, 300, 5};
  vcl::CheckBoxCalcSize(canvas, u"x", options, {16, 20}, rect);
  EXPECT_EQ(rect.Height(), 20);  // at least one cell
}

TEST(NineSlice, NineCopiesWhenTheBorderFitsElseOneStretch) {
  const TRect source{0, 24, 24, 48};
  const TRect dest{10, 10, 125, 55};
  const auto slices = vcl::NineSlices(dest, source, 3);
  ASSERT_EQ(slices.size(), 9u);
  EXPECT_EQ(slices[0], (vcl::TSlice{{0, 24, 3, 27}, {10, 10, 13, 13}}));        // top-left corner
  EXPECT_EQ(slices[3], (vcl::TSlice{{21, 45, 24, 48}, {122, 52, 125, 55}}));   // bottom-right corner
  EXPECT_EQ(slices[4], (vcl::TSlice{{3, 24, 21, 27}, {13, 10, 122, 13}}));      // top edge
  EXPECT_EQ(slices[6], (vcl::TSlice{{0, 27, 3, 45}, {10, 13, 13, 52}}));        // left edge
  EXPECT_EQ(slices[8], (vcl::TSlice{{3, 27, 21, 45}, {13, 13, 122, 52}}));      // centre
  for (const auto& s : slices) EXPECT_FALSE(s.dest.IsEmpty());

  EXPECT_EQ(vcl::NineSlices(dest, source, 0).size(), 1u);
  EXPECT_EQ(vcl::NineSlices(dest, source, 12).size(), 9u);   // exactly half of the source
  EXPECT_EQ(vcl::NineSlices(dest, source, 13).size(), 1u);   // more than half: plain stretch
  EXPECT_EQ(vcl::NineSlices({0, 0, 100, 20}, source, 11).front(), (vcl::TSlice{source, {0, 0, 100, 20}}));
}

TEST(Opacity, FactorIsTheRoundedPercent) {
  EXPECT_FALSE(vcl::NeedsOpacityAttributes(255));
  EXPECT_TRUE(vcl::NeedsOpacityAttributes(254));
  EXPECT_EQ(vcl::OpacityPercent(255), 100);
  EXPECT_EQ(vcl::OpacityPercent(0), 0);
  EXPECT_EQ(vcl::OpacityPercent(128), 50);
  EXPECT_EQ(vcl::OpacityPercent(1), 0);
  EXPECT_EQ(vcl::OpacityPercent(2), 1);
  EXPECT_FLOAT_EQ(vcl::OpacityFactor(0), 0.0f);
  EXPECT_FLOAT_EQ(vcl::OpacityFactor(191), 0.75f);
}

TEST(ProgressBar, BarWidthIsTheRoundedShareOfMax) {
  EXPECT_EQ(vcl::ProgressBarRect({367, 12}, 57, 100), (TRect{0, 0, 209, 12}));
  EXPECT_EQ(vcl::ProgressBarRect({200, 12}, 57, 100), (TRect{0, 0, 114, 12}));
  EXPECT_EQ(vcl::ProgressBarRect({200, 12}, 100, 100), (TRect{0, 0, 200, 12}));
  EXPECT_EQ(vcl::ProgressBarRect({200, 12}, 1, 3), (TRect{0, 0, 67, 12}));
  EXPECT_TRUE(vcl::ProgressBarRect({200, 12}, 5, 0).IsEmpty());
}

TEST(ProgressBar, MarqueeBlockEntersGrowsAndWrapsAroundTheRightEdge) {
  const TSize client{200, 10};  // block 50
  auto parts = vcl::MarqueeParts(client, 0, 25);
  EXPECT_TRUE(parts.block.IsEmpty());
  parts = vcl::MarqueeParts(client, 20, 25);  // entering from the left
  EXPECT_EQ(parts.block, (TRect{0, 0, 20, 10}));
  parts = vcl::MarqueeParts(client, 120, 25);
  EXPECT_EQ(parts.block, (TRect{70, 0, 120, 10}));
  EXPECT_TRUE(parts.tail.IsEmpty());
  parts = vcl::MarqueeParts(client, 230, 25);  // passed the edge by 30: re-enters on the left
  EXPECT_EQ(parts.block, (TRect{180, 0, 200, 10}));
  EXPECT_EQ(parts.tail, (TRect{0, 0, 30, 10}));
  EXPECT_TRUE(vcl::MarqueeParts({1, 10}, 1, 25).block.IsEmpty());  // a block that rounds to 0
}

TEST(ProgressBar, MarqueeTimerStepsAndRestarts) {
  // Width 400: block 100, step 2, limit 500.
  EXPECT_EQ(vcl::NextMarqueePosition(400, 0, 25, 0.5), 2);
  EXPECT_EQ(vcl::NextMarqueePosition(400, 497, 25, 0.5), 499);
  EXPECT_EQ(vcl::NextMarqueePosition(400, 498, 25, 0.5), 102);  // reaches the limit: restart
  EXPECT_EQ(vcl::NextMarqueePosition(400, 499, 25, 0.5), 500);  // would pass it: stop at it
  EXPECT_EQ(vcl::NextMarqueePosition(400, 500, 25, 0.5), 102);
  // A narrow bar still moves.
  EXPECT_EQ(vcl::MarqueeStep(60, 0.5), 1);
  EXPECT_EQ(vcl::NextMarqueePosition(60, 10, 25, 0.5), 11);
}

TEST(ProgressBar, MaxAndPositionRules) {
  vcl::TProgressBarRange range16(false);
  EXPECT_FALSE(range16.SetMax(-1));
  EXPECT_FALSE(range16.SetMax(70000));
  EXPECT_FALSE(range16.SetMax(100));  // unchanged
  EXPECT_TRUE(range16.SetMax(200));
  EXPECT_EQ(range16.SetPosition(250), 200);
  EXPECT_EQ(range16.SetPosition(70000), std::nullopt);
  EXPECT_EQ(range16.SetPosition(-3), std::nullopt);
  EXPECT_EQ(range16.Position(), 200);

  vcl::TProgressBarRange range32(true);
  EXPECT_TRUE(range32.SetMax(1'000'000));
  EXPECT_EQ(range32.SetPosition(-3), 0);
  EXPECT_EQ(range32.SetPosition(999'999), 999'999);
  EXPECT_TRUE(range32.SetMax(0));
  EXPECT_EQ(range32.SetPosition(5), 0);
}

TEST(SysCommandButton, CommandPictureAndSize) {
  EXPECT_EQ(vcl::SysCommandOf(vcl::TFormSysCommand::fscMinimize), 0xF020u);
  EXPECT_EQ(vcl::SysCommandOf(vcl::TFormSysCommand::fscClose), 0xF060u);
  EXPECT_EQ(vcl::SysCommandPicture(vcl::TFormSysCommand::fscClose), u"ICON_CLOSE_BTN");
  EXPECT_EQ(vcl::SysCommandButtonSize({24, 96}), (TSize{24, 24}));
  EXPECT_EQ(vcl::SysCommandButtonSize({0, 0}), std::nullopt);
}

TEST(ProgressBar, ColoursForTheCommonControl) {
  fakes::FixedSystemColors system;
  EXPECT_EQ(vcl::ProgressBarColorValue(vcl::kProgressColorNotSet, system), 0xFF000000u);
  EXPECT_EQ(vcl::ProgressBarColorValue(0x0085F5, system), 0x0085F5u);
  EXPECT_EQ(vcl::ProgressBarColorValue(static_cast<vcl::TColor>(0x80000005), system), 0x050505u);
}

TEST(Image, AutoSizeAndPictureRectangle) {
  const TSize picture{40, 30};
  struct Case {
    vcl::TImageOptions options;
    TRect calc;     // CalcSize of (5, 5, 105, 55)
    TRect picture;  // in the paint rectangle (0, 0, 100, 50)
  } cases[] = {
      {{false, true, true, true}, {0, 0, 40, 30}, {30, 10, 70, 40}},
      {{false, false, false, true}, {5, 5, 105, 30}, {0, 0, 40, 30}},
      {{false, false, true, false}, {5, 5, 40, 55}, {0, 0, 40, 30}},
      {{true, false, true, true}, {5, 5, 105, 55}, {0, 0, 100, 50}},  // stretched: no auto size
      {{true, true, true, true}, {5, 5, 105, 55}, {30, 10, 70, 40}},
  };
  for (const Case& c : cases) {
    TRect rect{5, 5, 105, 55};
    vcl::ImageCalcSize(c.options, picture, rect);
    EXPECT_EQ(rect, c.calc);
    EXPECT_EQ(vcl::ImagePictureRect(c.options, picture, {0, 0, 100, 50}), c.picture);
  }
  TRect rect{5, 5, 105, 55};
  vcl::ImageCalcSize({}, {}, rect);  // no picture: unchanged
  EXPECT_EQ(rect, (TRect{5, 5, 105, 55}));
}

using Kind = fakes::RecordingCanvas::Kind;

TEST(ButtonPaint, StripRowsDrawnThroughTheCanvas) {
  fakes::RecordingCanvas canvas;
  fakes::FakePicture strip(u"BUTTON_CANCEL", {24, 96});
  vcl::DrawButtonStrip(canvas, strip, {false, false, true}, 3, {0, 0, 115, 45}, 128);
  const auto calls = canvas.Calls(Kind::DrawPictureNineSlice);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, u"BUTTON_CANCEL");
  EXPECT_EQ(calls[0].rect, (TRect{0, 0, 115, 45}));
  EXPECT_EQ(calls[0].source, (TRect{0, 72, 24, 96}));
  EXPECT_EQ(calls[0].border, 3);
  EXPECT_EQ(calls[0].opacity, 128);

  canvas.Reset();
  vcl::DrawButtonStrip(canvas, fakes::FakePicture(u"NONE", {}), {}, 0, {0, 0, 10, 10}, 255);
  vcl::DrawIconStrip(canvas, fakes::FakePicture(u"NONE", {10, 3}), {}, 0, {0, 0, 10, 10}, 255);
  EXPECT_TRUE(canvas.calls.empty());
  vcl::DrawIconStrip(canvas, fakes::FakePicture(u"ICON_ARROW_DOWN_BTN", {10, 24}), {true, true, false}, 0,
                     {70, 11, 80, 17}, 255);
  EXPECT_EQ(canvas.Calls(Kind::DrawPictureNineSlice).at(0).source, (TRect{0, 12, 10, 18}));
}

TEST(CheckBoxPaint, CellStretchedIntoTheBox) {
  fakes::RecordingCanvas canvas;
  fakes::FakePicture strip(u"BTN_CHECKBOX", {64, 32});
  vcl::DrawCheckBoxCell(canvas, strip, {true, true, false}, true, {21, 0, 300, 40}, vcl::TVerticalAlign::vaTop, 90);
  const auto calls = canvas.Calls(Kind::DrawPictureStretched);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].rect, (TRect{0, 3, 16, 19}));
  EXPECT_EQ(calls[0].source, (TRect{32, 16, 48, 32}));
  EXPECT_EQ(calls[0].opacity, 90);
}

TEST(ProgressBarPaint, BackgroundThenBarOrMarquee) {
  fakes::RecordingCanvas canvas;
  fakes::FixedSystemColors system;
  vcl::TProgressBarPaint paint;
  paint.position = 57;
  paint.backgroundColor = 0xFFFFFF;
  paint.barColor = 0x0085F5;
  vcl::PaintProgressBar(canvas, {367, 12}, paint, system);
  auto fills = canvas.Calls(Kind::FillRect);
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0].rect, (TRect{0, 0, 367, 12}));
  EXPECT_EQ(fills[0].color, 0xFFFFFF);
  EXPECT_EQ(fills[1].rect, (TRect{0, 0, 209, 12}));
  EXPECT_EQ(fills[1].color, 0x0085F5);

  canvas.Reset();
  paint.style = vcl::TProgressBarStyle::pbstMarquee;
  paint.marqueePosition = 230;
  paint.backgroundColor = vcl::kProgressColorNotSet;  // not set: no background fill
  paint.barColor = vcl::kProgressColorNotSet;         // not set: the highlight colour
  vcl::PaintProgressBar(canvas, {200, 10}, paint, system);
  fills = canvas.Calls(Kind::FillRect);
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0].rect, (TRect{180, 0, 200, 10}));
  EXPECT_EQ(fills[1].rect, (TRect{0, 0, 30, 10}));
  EXPECT_EQ(fills[1].color, 0x0D0D0D);

  canvas.Reset();
  paint.max = 0;
  vcl::PaintProgressBar(canvas, {200, 10}, paint, system);
  EXPECT_TRUE(canvas.calls.empty());
}

}  // namespace
