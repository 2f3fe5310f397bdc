/*
 * Tests the label helpers against a RecordingCanvas whose calls are read back afterwards: the
 * DrawText flag table, the content size with an icon and its margins, auto width and height, where
 * the icon goes, and the drawing of icon and text. Sizes follow from the canvas font, so every
 * expected width and height below is a count of 7 × 14 characters plus icon sizes and margins.
 */
#include "Vcl/Labels.h"

#include <gtest/gtest.h>

#include "ui/RecordingCanvas.h"

using fakes::RecordingCanvas;
using vcl::TLabelIconLayout;
using vcl::TLabelOptions;
using vcl::TRect;
using vcl::TSize;
using HA = vcl::THorizontalAlign;
using VA = vcl::TVerticalAlign;
using TE = vcl::TTextEllipsis;

namespace {

// The recording canvas's default font is 14 high: characters 7 × 14.
constexpr int32_t kCharW = 7;
constexpr int32_t kCharH = 14;

// Without word wrap the flags always include dtSingleLine and with it dtWordBreak instead; vaTop
// and haLeft add no flag of their own.
TEST(LabelFlags, TableOfAlignmentsEllipsisAndWrap) {
  struct Case {
    TLabelOptions options;
    uint32_t flags;
  } cases[] = {
      {{VA::vaTop, HA::haLeft, TE::teNone, false, false, false}, vcl::dtSingleLine},
      {{VA::vaCenter, HA::haLeft, TE::teEndEllipsis, false, false, false},
       vcl::dtVCenter | vcl::dtEndEllipsis | vcl::dtSingleLine},
      {{VA::vaBottom, HA::haCenter, TE::tePathEllipsis, true, false, false},
       vcl::dtBottom | vcl::dtCenter | vcl::dtPathEllipsis | vcl::dtWordBreak},
      {{VA::vaTop, HA::haRigh, TE::teWordEllipsis, false, false, true},
       vcl::dtRight | vcl::dtWordEllipsis | vcl::dtSingleLine},
      // AutoWidth drops the ellipsis: the label grows instead of cutting.
      {{VA::vaCenter, HA::haLeft, TE::teEndEllipsis, false, true, false}, vcl::dtVCenter | vcl::dtSingleLine},
  };
  for (const Case& c : cases) EXPECT_EQ(vcl::GetDrawTextFlags(c.options), c.flags);
}

// Margins are TRect{Left, Top, Right, Bottom}: width 5 × 7 + 10 + 6 + 2 = 53 and height 20 + 1 + 3
// = 24, taller than the 14 of the text.
TEST(LabelSize, ContentSizeAddsTheIconWithItsMargins) {
  RecordingCanvas canvas;
  TLabelIconLayout icon{{10, 20}, {6, 1, 2, 3}};
  const TSize size = vcl::LabelContentSize(canvas, u"Hello", {0, 0, 200, 50}, vcl::dtSingleLine, icon);
  EXPECT_EQ(size, (TSize{5 * kCharW + 18, 24}));
  // An empty icon layout adds nothing, leaving the bare text extent.
  const TSize plain = vcl::LabelContentSize(canvas, u"Hello", {0, 0, 200, 50}, vcl::dtSingleLine, {});
  EXPECT_EQ(plain, (TSize{5 * kCharW, kCharH}));
}

// The arrow adds 10 + 6 = 16 to the width; its height 6 is below the text's 14, so the text sets
// the auto height.
TEST(LabelSize, CalcSizeFollowsAutoWidthAndAutoHeight) {
  RecordingCanvas canvas;
  const TLabelIconLayout arrow{{10, 6}, {6, 0, 0, 0}, VA::vaCenter, HA::haRigh};
  struct Case {
    bool wordWrap, autoWidth, autoHeight;
    TRect expected;
  } cases[] = {
      {false, false, false, {5, 5, 105, 55}},                     // no auto size: unchanged
      {false, true, false, {5, 5, 5 + 4 * kCharW + 16, 55}},      // width = text + icon, height stays
      {false, false, true, {5, 5, 105, 5 + kCharH}},              // height = text, width stays
      {false, true, true, {5, 5, 5 + 4 * kCharW + 16, 5 + kCharH}},
      {true, true, false, {5, 5, 105, 55}},                       // wrapping never auto-widens
  };
  for (const Case& c : cases) {
    TLabelOptions options;
    options.WordWrap = c.wordWrap;
    options.AutoWidth = c.autoWidth;
    options.AutoHeight = c.autoHeight;
    TRect rect{5, 5, 105, 55};
    vcl::LabelCalcSize(canvas, u"Deut", options, arrow, rect);
    EXPECT_EQ(rect, c.expected) << c.wordWrap << c.autoWidth << c.autoHeight;
  }
  // A tall icon sets the auto height.
  TLabelOptions options;
  options.AutoHeight = true;
  TRect rect{0, 0, 100, 10};
  // An 8 × 30 icon is taller than the 14 of one text line, so it decides the height.
  vcl::LabelCalcSize(canvas, u"x", options, TLabelIconLayout{{8, 30}, {}}, rect);
  EXPECT_EQ(rect.Height(), 30);
}

// Placement returns the icon rectangle and cuts the text rectangle in place; a left icon ends at
// 28 and the text starts after the right margin, 28 + 3 = 31, while a right icon starts at 95 and
// the text ends before its left margin, 95 − 6 = 89.
TEST(LabelIcon, PlacementByAlignmentTakesRoomFromTheText) {
  const TRect r{10, 20, 110, 60};  // 100 × 40
  const TSize picture{12, 8};
  const TRect margin{6, 2, 3, 4};
  struct Case {
    HA ha;
    VA va;
    TRect icon;
    TRect text;
  } cases[] = {
      {HA::haLeft, VA::vaTop, {16, 22, 28, 30}, {31, 20, 110, 60}},
      {HA::haCenter, VA::vaCenter, {50, 33, 62, 41}, r},
      {HA::haRigh, VA::vaBottom, {95, 60 - 4 - 14, 107, 50}, {10, 20, 89, 60}},
  };
  for (const Case& c : cases) {
    TRect text = r;
    const TRect icon = vcl::LayoutLabelIcon({picture, margin, c.va, c.ha}, text);
    EXPECT_EQ(icon, c.icon) << static_cast<int>(c.ha);
    EXPECT_EQ(text, c.text) << static_cast<int>(c.ha);
  }
  TRect text = r;
  // A default layout places nothing and leaves the text rectangle untouched.
  EXPECT_TRUE(vcl::LayoutLabelIcon({}, text).IsEmpty());
  EXPECT_EQ(text, r);
}

// The icon is right-aligned in the 80-wide box, 70..80, and centred in 28: (28 − 6) / 2 = 11; the
// text ends at 70 − 6 = 64, before the icon's left margin.
TEST(LabelDraw, DrawsIconThenTextWithTheOpacity) {
  RecordingCanvas canvas;
  fakes::FakePicture arrow(u"ICON_ARROW_DOWN_BTN", {10, 6});
  TLabelOptions options;
  options.AutoWidth = true;
  const TLabelIconLayout icon{{10, 6}, {6, 0, 0, 0}, VA::vaCenter, HA::haRigh};
  const TRect iconRect = vcl::DrawLabelContent(canvas, u"English", options, icon, &arrow, {0, 0, 80, 28}, 200);
  EXPECT_EQ(iconRect, (TRect{70, 11, 80, 17}));
  const auto pictures = canvas.Calls(RecordingCanvas::Kind::DrawPicture);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].at, (vcl::TPoint{70, 11}));
  EXPECT_EQ(pictures[0].opacity, 200);
  const auto texts = canvas.DrawnTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].rect, (TRect{0, 0, 64, 28}));
  // AutoWidth drops the ellipsis flag, as in the flag table.
  EXPECT_EQ(texts[0].flags, vcl::dtVCenter | vcl::dtSingleLine);
  // The same opacity reaches the picture and the text.
  EXPECT_EQ(texts[0].opacity, 200);
}

TEST(LabelDraw, WrappedTextIsCentredByHand) {
  RecordingCanvas canvas;
  TLabelOptions options;
  options.WordWrap = true;
  // Two lines of 14 in a 100-high box: top = 100/2 − 28/2 = 36.
  vcl::DrawLabelContent(canvas, u"first second", options, {}, nullptr, {0, 0, 8 * kCharW, 100}, 255);
  ASSERT_EQ(canvas.DrawnTexts().size(), 1u);
  EXPECT_EQ(canvas.DrawnTexts()[0].rect, (TRect{0, 36, 8 * kCharW, 100}));
  // Single lines are left to DrawText's own centring.
  options.WordWrap = false;
  // Reset clears the recorded calls so the next check sees only the second draw.
  canvas.Reset();
  vcl::DrawLabelContent(canvas, u"first", options, {}, nullptr, {0, 0, 100, 100}, 255);
  EXPECT_EQ(canvas.DrawnTexts()[0].rect, (TRect{0, 0, 100, 100}));
}

}  // namespace
