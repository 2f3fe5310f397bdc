// The drawing interface's value rules and the fixed metrics of the recording canvas.
#include <gtest/gtest.h>

#include "ui/RecordingCanvas.h"
#include "Vcl/Canvas.h"

namespace {

using vcl::TRect;

TEST(UiTypes, NegativeColoursNameSystemColoursByTheirLowByte) {
  const fakes::FixedSystemColors system;
  EXPECT_EQ(vcl::ResolveColor(0x0085F5, system), 0x0085F5);
  // Only the low byte picks the index: 5 gives 0x010101 × 5 = 0x050505.
  EXPECT_EQ(vcl::ResolveColor(static_cast<vcl::TColor>(0x80000005), system), 0x050505);
  // As a 32-bit value, -16 is 0xFFFFFFF0, so index 0xF0 gives 0x010101 × 0xF0.
  EXPECT_EQ(vcl::ResolveColor(-16, system), 0xF0F0F0);  // low byte 0xF0
  // Red goes in the low byte, blue in the high one.
  EXPECT_EQ(vcl::RGBColor(0xF5, 0x85, 0x00), 0x0085F5);
}

TEST(UiTypes, RectangleIsHalfOpen) {
  const TRect r{10, 20, 30, 40};
  EXPECT_TRUE(r.Contains({10, 20}));
  // Right and bottom edges are excluded, so x 30 and y 40 fall outside.
  EXPECT_FALSE(r.Contains({30, 39}));
  EXPECT_FALSE(r.Contains({29, 40}));
  EXPECT_TRUE((TRect{5, 5, 5, 9}).IsEmpty());
  // FromSize takes left, top, width and height, giving right 1 + 3 and bottom 2 + 4.
  EXPECT_EQ(TRect::FromSize(1, 2, 3, 4), (TRect{1, 2, 4, 6}));
}

TEST(FontDesc, StylesMapToWeightAndFlags) {
  vcl::TFontDesc font;
  EXPECT_EQ(font.Height, -14);
  EXPECT_EQ(font.Quality, vcl::TFontQuality::fqClearType);
  font.AddStyles(vcl::fsBold | vcl::fsUnderline);
  EXPECT_EQ(font.Weight, 700);
  EXPECT_TRUE(font.Underline);
  font.RemoveStyles(vcl::fsBold);
  EXPECT_EQ(font.Styles(), vcl::fsUnderline);
}

TEST(RecordingCanvas, MeasuresHalfTheHeightPerCharacter) {
  fakes::RecordingCanvas canvas;
  vcl::TFontDesc font;
  font.Height = -20;
  canvas.SelectFont(font);
  EXPECT_EQ(canvas.TextExtent(u"abc"), (vcl::TSize{30, 20}));
  EXPECT_EQ(canvas.TextExtent(u""), (vcl::TSize{0, 0}));

  TRect single{0, 0, 1000, 0};
  // Seven characters at 10 pixels give 70 wide, and one line of 20.
  EXPECT_EQ(canvas.DrawTextCalcRect(u"abc def", single, vcl::dtSingleLine), 20);
  EXPECT_EQ(single, (TRect{0, 0, 70, 20}));

  // Breaking at the last space within four characters gives "abc ", "def " and "ghij". The first
  // two are 30 wide once trailing spaces are dropped, the last is 40. Three lines make 60 high.
  TRect wrapped{0, 0, 45, 0};  // four characters a line
  canvas.DrawTextCalcRect(u"abc def ghij", wrapped, vcl::dtWordBreak);
  EXPECT_EQ(wrapped, (TRect{0, 0, 40, 60}));
  // Measuring records no drawn text.
  EXPECT_TRUE(canvas.DrawnTexts().empty());

  TRect at{1, 2, 3, 4};
  canvas.SetTextColor(0x123456);
  // The opacity passes through unchanged, and the text colour recorded is the one current at the
  // call.
  canvas.DrawText(u"x", at, 128, vcl::dtCenter);
  ASSERT_EQ(canvas.DrawnTexts().size(), 1u);
  EXPECT_EQ(canvas.DrawnTexts()[0].opacity, 128);
  EXPECT_EQ(canvas.DrawnTexts()[0].textColor, 0x123456);
}

}  // namespace
