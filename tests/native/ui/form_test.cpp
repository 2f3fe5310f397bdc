/*
 * Checks the form's frame geometry helpers on a 551 × 300 window, and PaintFormFrame's drawing
 * through a RecordingCanvas that keeps every call with its rectangle, colour and flags. The
 * default theme gives a 1-pixel border and a caption strip from y 1 to 35. The positions of the
 * buttons, text, icon and language button are all derived from that strip.
 */
#include "Vcl/Form.h"

#include <gtest/gtest.h>

#include "ui/RecordingCanvas.h"

using vcl::TRect;

namespace {

constexpr vcl::TSize kMainForm{551, 300};

// The client area is the window minus the 1-pixel border and the caption strip. With CaptionHeight
// 0 the caption is empty and the client area starts right under the border.
TEST(FormGeometry, ClientAndCaptionRectangles) {
  EXPECT_EQ(vcl::FormClientRect(kMainForm), (TRect{1, 35, 550, 299}));
  EXPECT_EQ(vcl::FormCaptionRect(kMainForm), (TRect{1, 1, 550, 35}));
  vcl::TFormTheme noCaption;
  noCaption.CaptionHeight = 0;
  EXPECT_TRUE(vcl::FormCaptionRect(kMainForm, noCaption).IsEmpty());
  EXPECT_EQ(vcl::FormClientRect(kMainForm, noCaption), (TRect{1, 1, 550, 299}));
}

// Buttons are placed right to left in list order. Close ends 15 pixels inside the caption's right
// edge (550 − 15 = 535) and is centred vertically: 1 + (34 − 24) / 2 = 7. The next button ends 10
// pixels to its left, at 501. A hidden button gets an empty rectangle and takes no space.
TEST(FormGeometry, CaptionButtonsFromTheRightCloseFirst) {
  const TRect caption = vcl::FormCaptionRect(kMainForm);
  const std::vector<vcl::TCaptionButton> buttons = {{true, {24, 24}}, {true, {24, 24}}};  // close, minimize
  const auto placed = vcl::AlignCaptionButtons(caption, buttons);
  EXPECT_EQ(placed[0], (TRect{511, 7, 535, 31}));
  EXPECT_EQ(placed[1], (TRect{477, 7, 501, 31}));

  // The close button hidden: the minimize button moves to the right edge.
  const auto closeHidden = vcl::AlignCaptionButtons(caption, {{false, {24, 24}}, {true, {24, 24}}});
  EXPECT_FALSE(closeHidden[0]);
  EXPECT_EQ(closeHidden[1], (TRect{511, 7, 535, 31}));
}

// The text ends 15 + 10 pixels left of the leftmost visible button (477 gives 452). It starts 10
// pixels inside the caption, moved right by an icon's width plus 10. With no visible button it
// ends 10 pixels inside the caption's right edge.
TEST(FormGeometry, CaptionTextEndsLeftOfTheLeftmostVisibleButton) {
  const TRect caption = vcl::FormCaptionRect(kMainForm);
  const auto placed = vcl::AlignCaptionButtons(caption, {{true, {24, 24}}, {true, {24, 24}}});
  EXPECT_EQ(vcl::CaptionTextRect(caption, placed, 0), (TRect{11, 1, 477 - 15 - 10, 35}));
  EXPECT_EQ(vcl::CaptionTextRect(caption, placed, 16), (TRect{11 + 16 + 10, 1, 452, 35}));
  const auto none = vcl::AlignCaptionButtons(caption, {{false, {24, 24}}, {false, {24, 24}}});
  EXPECT_EQ(vcl::CaptionTextRect(caption, none, 0), (TRect{11, 1, 540, 35}));
  EXPECT_EQ(vcl::CaptionIconPosition(caption, {16, 16}), (vcl::TPoint{10, 10}));
}

TEST(FormGeometry, LanguageButtonInTheCaptionStrip) {
  const TRect caption = vcl::FormCaptionRect(kMainForm);
  EXPECT_EQ(vcl::LanguageButtonRect(caption, 0, {80, 28}, {}), (TRect{16, 4, 96, 32}));
  EXPECT_EQ(vcl::LanguageButtonRect(caption, 16, {80, 28}, vcl::TMargins(2, 1, 0, 0)),
            (TRect{16 + 36 + 2, 5, 134, 33}));
  const TRect text{11, 1, 452, 35};
  EXPECT_EQ(vcl::CaptionTextRectWithLanguageButton(text, 80, vcl::TMargins(2, 0, 3, 0)),
            (TRect{11 + 15 + 2 + 80 + 3, 1, 452, 35}));
}

// Only a client hit inside the caption strip becomes a caption hit. y 35 is the strip's exclusive
// bottom. Other hit codes pass through unchanged, and an empty caption rectangle changes nothing.
TEST(FormGeometry, CaptionStripDragsTheForm) {
  const TRect caption = vcl::FormCaptionRect(kMainForm);
  EXPECT_EQ(vcl::FormHitTest(vcl::kHtClient, caption, {200, 20}), vcl::kHtCaption);
  EXPECT_EQ(vcl::FormHitTest(vcl::kHtClient, caption, {200, 35}), vcl::kHtClient);
  EXPECT_EQ(vcl::FormHitTest(20 /* HTCLOSE */, caption, {200, 20}), 20u);
  EXPECT_EQ(vcl::FormHitTest(vcl::kHtClient, TRect{}, {0, 0}), vcl::kHtClient);
}

TEST(FormGeometry, SysCommandStateFlags) {
  const auto disableHide = vcl::DecodeSysCommandState(2 | 8);
  EXPECT_EQ(disableHide.enable, false);
  EXPECT_EQ(disableHide.show, false);
  const auto both = vcl::DecodeSysCommandState(1 | 2 | 4 | 8);  // enable and show win
  EXPECT_EQ(both.enable, true);
  EXPECT_EQ(both.show, true);
  const auto none = vcl::DecodeSysCommandState(0);
  EXPECT_FALSE(none.enable);
  EXPECT_FALSE(none.show);
}

// The six fills come in this order: the background, the top and bottom border rows, the left and
// right border columns between those rows, and the caption strip.
TEST(FormPaint, BackgroundFrameCaptionIconAndTitle) {
  fakes::RecordingCanvas canvas;
  fakes::FakePicture icon(u"OFFER_ICON", {16, 16});
  vcl::TFormPaint paint;
  paint.window = kMainForm;
  paint.icon = &icon;
  paint.showCaptionText = true;
  paint.captionText = u"Offer";
  paint.captionTextRect = {37, 1, 452, 35};
  vcl::PaintFormFrame(canvas, paint);
  using Kind = fakes::RecordingCanvas::Kind;
  const auto fills = canvas.Calls(Kind::FillRect);
  ASSERT_EQ(fills.size(), 6u);
  EXPECT_EQ(fills[0].rect, (TRect{0, 0, 551, 300}));
  EXPECT_EQ(fills[0].color, 0xFAFAFA);
  EXPECT_EQ(fills[1].rect, (TRect{0, 0, 551, 1}));
  EXPECT_EQ(fills[2].rect, (TRect{0, 299, 551, 300}));
  EXPECT_EQ(fills[3].rect, (TRect{0, 1, 1, 299}));
  EXPECT_EQ(fills[4].rect, (TRect{550, 1, 551, 299}));
  EXPECT_EQ(fills[1].color, 0x737373);
  EXPECT_EQ(fills[5].rect, (TRect{1, 1, 550, 35}));
  EXPECT_EQ(canvas.Calls(Kind::DrawPicture).at(0).at, (vcl::TPoint{10, 10}));
  const auto texts = canvas.DrawnTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].rect, (TRect{37, 1, 452, 35}));
  EXPECT_EQ(texts[0].flags, vcl::dtSingleLine | vcl::dtVCenter | vcl::dtEndEllipsis);

  // An offer's caption colour fills the strip alone.
  canvas.Reset();
  // A caption colour changes only the strip fill at index 5, and the background keeps the theme's
  // colour.
  paint.captionColor = 0x123456;
  vcl::PaintFormFrame(canvas, paint);
  EXPECT_EQ(canvas.Calls(Kind::FillRect).at(0).color, 0xFAFAFA);
  EXPECT_EQ(canvas.Calls(Kind::FillRect).at(5).color, 0x123456);
  paint.captionColor = vcl::clNone;

  // With no border and no caption only the background is filled, even with showCaptionText set.
  canvas.Reset();
  vcl::TFormTheme plain;
  plain.BorderWidth = 0;
  plain.CaptionHeight = 0;
  paint.showCaptionText = true;
  vcl::PaintFormFrame(canvas, paint, plain);
  EXPECT_EQ(canvas.calls.size(), 1u);  // the background alone
}

}  // namespace
