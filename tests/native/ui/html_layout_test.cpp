// Layout, fitting, drawing and hit testing of the HTML label renderer.
#include <gtest/gtest.h>

#include <string>

#include "ui/HtmlFixture.h"

namespace {

using fakes::CanvasCall;
using vcl::TRect;
using namespace vcl::html;

// The fixture measures each character as 10 pixels wide and each line as 20 high, so "abc" is 30 ×
// 20. The numbers below follow from that.
class HtmlLayout : public fakes::HtmlFixture {};

constexpr uint32_t kWrap = vcl::dtWordBreak;

TEST_F(HtmlLayout, APaddedEmptyElementIsASpacerThatPushesTheWordDown) {
  const auto drawn = Draw(u"<font style=\"padding-top: 25\"></font>word", TRect{0, 0, 300, 100}, kWrap);
  ASSERT_EQ(render.Lines().front().Height(), 25);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, u"word");
  EXPECT_EQ(drawn[0].rect, (TRect{0, 0, 40, 25}));
  EXPECT_EQ(drawn[0].flags, vcl::dtBottom | vcl::dtSingleLine | vcl::dtNoPrefix);  // at the bottom of the line
}

// The 75-pixel box holds 7 characters (70). With end ellipsis, 4 letters plus three dots fill
// them. Without it the text is cut after 7 letters. A 25-pixel box under word ellipsis keeps only
// two dots.
TEST_F(HtmlLayout, ASingleLineThatDoesNotFitEndsWithThreeDotsInTheWidthThatFitted) {
  auto drawn = Draw(u"abcdefghij", TRect{0, 0, 75, 20}, vcl::dtEndEllipsis);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, u"abcd...");
  EXPECT_EQ(drawn[0].rect, (TRect{0, 0, 70, 20}));

  drawn = Draw(u"abcdefghij", TRect{0, 0, 75, 20});  // without an ellipsis flag: cut
  EXPECT_EQ(Texts(drawn), (std::vector<std::u16string>{u"abcdefg"}));
  drawn = Draw(u"abcdefghij", TRect{0, 0, 25, 20}, vcl::dtWordEllipsis);
  EXPECT_EQ(Texts(drawn), (std::vector<std::u16string>{u".."}));
}

TEST_F(HtmlLayout, WrapBreaksAfterTheLastBreakCharacterAndNeverIndentsWithASpace) {
  struct Case {
    std::u16string_view text;
    std::vector<std::u16string> lines;
  };
  const Case cases[] = {
      {u"abcde fgh", {u"abcde ", u"fgh"}},     // a space overflows: it ends the full line unseen
      {u"abcde  fgh", {u"abcde ", u" fgh"}},   // (only one: a second space is text)
      {u"abc defgh", {u"abc ", u"defgh"}},     // a letter overflows: break after the space
      {u"ab-cdefg", {u"ab-", u"cdefg"}},       // or after a hyphen
      {u"ab|cdefg", {u"ab|cd", u"efg"}},       // "|" is no break character: the word is split
      {u"abcdefghijkl", {u"abcde", u"fghij", u"kl"}},
      {u"\u00e9t\u00e9 \u00e9t\u00e9s", {u"\u00e9t\u00e9 ", u"\u00e9t\u00e9s"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    // A width of 50 holds 5 characters a line.
    EXPECT_EQ(Texts(Draw(c.text, TRect{0, 0, 50, 200}, kWrap)), c.lines);
  }
}

TEST_F(HtmlLayout, FragmentsKnowTheFirstAndLastPieceOfTheirElement) {
  // A width of 40 holds 4 characters, so "ab cd" breaks after the space into two lines of one
  // fragment each.
  Draw(u"<b>ab cd</b>", TRect{0, 0, 40, 200}, kWrap);
  const auto& lines = render.Lines();
  ASSERT_GE(lines.size(), 2u);
  const TRenderFragment* first = lines[0].GetFragment(0);
  const TRenderFragment* second = lines[1].GetFragment(0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->Text, u"ab ");
  EXPECT_TRUE(first->IsFirst);
  EXPECT_FALSE(first->IsLast);
  EXPECT_FALSE(second->IsFirst);
  EXPECT_TRUE(second->IsLast);
  EXPECT_EQ(lines[0].GetFragment(1), nullptr);
}

// A line cut with an ellipsis ends there, so the next element does not follow the dots. It starts
// on a new line at top 20.
TEST_F(HtmlLayout, ACutSingleLineEndsItsLineSoTheNextElementStartsBelow) {
  const auto drawn = Draw(u"abcdefgh<b>ij</b>", TRect{0, 0, 50, 100}, vcl::dtEndEllipsis);
  ASSERT_EQ(Texts(drawn), (std::vector<std::u16string>{u"ab...", u"ij"}));
  EXPECT_EQ(drawn[1].rect.Top, 20);
}

// "cdefg" (50) cannot follow "ab" (20) within 50 pixels, but it fills a line alone, so it moves
// down whole instead of being split.
TEST_F(HtmlLayout, AWordThatDoesNotFitTheRestOfALineMovesToTheNextWhole) {
  const auto drawn = Draw(u"ab<b>cdefg</b>", TRect{0, 0, 50, 200}, kWrap);
  ASSERT_EQ(Texts(drawn), (std::vector<std::u16string>{u"ab", u"cdefg"}));
  EXPECT_EQ(drawn[1].rect.Top, 20);
}

// The 7-character word is wider than the 5-character box. Skip drops it entirely, and end ellipsis
// cuts it to two letters plus dots.
TEST_F(HtmlLayout, LargeWordsBreakDirectSkipOrEndWithDots) {
  render.SetWordWrapLargeWords(THtmlWordWrapLargeWords::hwwlSkipWord);
  EXPECT_EQ(Texts(Draw(u"abcdefg", TRect{0, 0, 50, 200}, kWrap)), std::vector<std::u16string>{});
  render.SetWordWrapLargeWords(THtmlWordWrapLargeWords::hwwlEndEllipsis);
  EXPECT_EQ(Texts(Draw(u"abcdefg", TRect{0, 0, 50, 200}, kWrap | vcl::dtEndEllipsis)),
            (std::vector<std::u16string>{u"ab..."}));
}

// A 5-pixel box holds no 10-pixel character, yet layout must still move on. Direct breaking puts
// one character on each line, and the other two modes give nothing.
TEST_F(HtmlLayout, ABoxNarrowerThanOneCharacterStillEnds) {
  // Break direct: one character a line. Skip and dots: nothing.
  EXPECT_EQ(Texts(Draw(u"abc<br>d", TRect{0, 0, 5, 20}, kWrap)),
            (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}));
  render.SetWordWrapLargeWords(THtmlWordWrapLargeWords::hwwlSkipWord);
  EXPECT_TRUE(Draw(u"abc d", TRect{0, 0, 5, 20}, kWrap).empty());
  render.SetWordWrapLargeWords(THtmlWordWrapLargeWords::hwwlEndEllipsis);
  EXPECT_TRUE(Draw(u"abc d", TRect{0, 0, 5, 20}, kWrap | vcl::dtEndEllipsis).empty());
}

// 20000 characters in a 5-pixel box give one line each. Recording is off so the canvas does not
// store every call. The bound of 3 extent calls per character rules out measuring the rest of the
// text again for each line.
TEST_F(HtmlLayout, ALongTextInANarrowBoxTakesOneLineAPieceWithoutDeepCalls) {
  const std::u16string text(20000, u'x');
  canvas.recordCalls = false;
  Draw(text, TRect{0, 0, 5, 20}, kWrap);
  EXPECT_EQ(render.Lines().size(), 20000u);
  EXPECT_LE(canvas.extentCalls, 3 * text.size());
}

TEST_F(HtmlLayout, PicturesAndSpacersWrapWholeAndAreDroppedWhenWiderThanTheBox) {
  pictures.Add(u"P", {30, 30});
  pictures.Add(u"WIDE", {80, 10});
  Draw(u"abc<img resourceid=P><img resourceid=WIDE>d", TRect{0, 0, 50, 200}, kWrap);
  const auto& lines = render.Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].FragmentsCount(), 1);
  EXPECT_EQ(lines[1].GetFragment(0)->Size, (vcl::TSize{30, 30}));
  EXPECT_EQ(lines[1].GetFragment(1)->Text, u"d");
  EXPECT_EQ(canvas.Calls(CanvasCall::Kind::DrawPictureStretched).size(), 1u);
}

TEST_F(HtmlLayout, AFittedSingleLineIsDrawnWholeInItsFittedWidth) {
  // Padding counts once per character, in fitting as in drawing.
  const std::u16string html = u"<font style=\"padding-left: 2\">abc</font>de";
  // Left padding of 2 on each of the 3 characters adds 6, so the width is 30 + 6 + 20 for "de" =
  // 56, and the height is 20.
  const TRect fitted = CalcRect(html, TRect{5, 7, 500, 100});
  EXPECT_EQ(fitted, (TRect{5, 7, 5 + 36 + 20, 7 + 20}));
  const auto drawn = Draw(html, fitted, vcl::dtEndEllipsis);
  // Drawn in its own fitted rectangle the line gets no ellipsis, which holds only while fitting
  // and drawing count padding alike.
  EXPECT_EQ(Texts(drawn), (std::vector<std::u16string>{u"abc", u"de"}));
}

// Empty text, an element without text and a box of width 0 all fit to a zero-size rectangle at the
// box's top-left corner, and fitting draws nothing.
TEST_F(HtmlLayout, CalcRectOfAnEmptyTextIsEmptyAtTheSameCorner) {
  EXPECT_EQ(CalcRect(u"", TRect{3, 4, 100, 100}), (TRect{3, 4, 3, 4}));
  EXPECT_EQ(CalcRect(u"<b></b>", TRect{3, 4, 100, 100}), (TRect{3, 4, 3, 4}));
  EXPECT_EQ(CalcRect(u"abc", TRect{3, 4, 3, 100}), (TRect{3, 4, 3, 4}));  // an empty box lays nothing out
  EXPECT_TRUE(canvas.DrawnTexts().empty());
}

// Right and bottom alignment in 100 × 50 place 30 × 20 at 100 − 30 = 70 and 50 − 20 = 30. Centring
// gives (100 − 30) / 2 = 35 and 15, and a box one pixel wider and taller rounds down to the same
// place.
TEST_F(HtmlLayout, ContentRectanglePerAlignment) {
  struct Case {
    uint32_t flags;
    TRect box;
    TRect fitted;
  };
  // "abc" is 30 × 20. Fitting never cuts; drawing in a box too small for it cuts the line.
  const Case cases[] = {
      {0, {0, 0, 100, 50}, {0, 0, 30, 20}},
      {vcl::dtRight | vcl::dtBottom, {0, 0, 100, 50}, {70, 30, 100, 50}},
      {vcl::dtCenter | vcl::dtVCenter, {0, 0, 100, 50}, {35, 15, 65, 35}},
      {vcl::dtCenter | vcl::dtVCenter, {0, 0, 101, 51}, {35, 15, 65, 35}},  // a pixel up and left of the odd half
      {vcl::dtCenter | vcl::dtVCenter, {10, 10, 110, 60}, {45, 25, 75, 45}},
      {vcl::dtCenter | vcl::dtVCenter, {0, 0, 20, 10}, {0, 0, 30, 20}},  // larger than the box: from its corner
      {vcl::dtRight | vcl::dtBottom, {0, 0, 20, 10}, {0, 0, 30, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " box " << c.box.Left << "," << c.box.Top << ","
                                    << c.box.Right << "," << c.box.Bottom);
    EXPECT_EQ(CalcRect(u"abc", c.box, c.flags), c.fitted);
    // Drawing in a box narrower than 30 cuts the line, so only the fitted rectangle is checked for
    // these boxes.
    if (c.box.Width() < 30) continue;
    const auto drawn = Draw(u"abc", c.box, c.flags);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].rect, c.fitted);
  }
}

// Each line is centred on its own width: (100 − 40) / 2 = 30 for "abcd" and (100 − 20) / 2 = 40
// for "ab".
TEST_F(HtmlLayout, CentredLinesAreCentredEachInTheFittedBox) {
  const auto drawn = Draw(u"abcd<br>ab", TRect{0, 0, 100, 100}, vcl::dtCenter);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].rect.Left, 30);
  EXPECT_EQ(drawn[1].rect.Left, 40);
}

// Line space goes only between lines: 3 × 20 − 2 × 4 = 52, and the second line starts at 20 − 4 =
// 16.
TEST_F(HtmlLayout, LineSpaceGoesBetweenLines) {
  render.SetLineSpace(-4);
  EXPECT_EQ(CalcRect(u"a<br>b<br>c", TRect{0, 0, 100, 100}), (TRect{0, 0, 10, 52}));
  const auto drawn = Draw(u"a<br>b", TRect{0, 0, 100, 100});
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].rect.Top, 16);
}

// The float "ab" takes 20 pixels, leaving 40 of the 60 beside it. "cdefgh" therefore wraps as
// "cdef" and "gh", both starting at x 20.
TEST_F(HtmlLayout, ALeftFloatIndentsTheFollowingLinesUntilADefaultFloatEnds) {
  const auto drawn = Draw(u"<span style=\"float: left\">ab</span>cdefgh"
                          u"<span style=\"float: default\">ij</span>klmn",
                          TRect{0, 0, 60, 200}, kWrap);
  // Line 1 "ab"; "cdefgh" does not fit beside it and continues indented by 20.
  ASSERT_EQ(Texts(drawn), (std::vector<std::u16string>{u"ab", u"cdef", u"gh", u"ij", u"klmn"}));
  EXPECT_EQ(drawn[1].rect.Left, 20);
  EXPECT_EQ(drawn[2].rect.Left, 20);
  EXPECT_EQ(drawn[4].rect, (TRect{0, 60, 40, 80}));  // after the default float: the left edge again
}

TEST_F(HtmlLayout, ColoursAndBackgroundsAreSetForTheirTextAndRestored) {
  // #0000ff arrives as 0xFF0000 and #00ff00 as 0x00FF00, with the blue byte highest in the
  // canvas's colour value. After the element the text colour goes back to 0x111111, the background
  // goes back to white, and the font height is -20 again.
  Draw(u"a<font style=\"color: #0000ff; bgcolor: #00ff00\">b</font>c", TRect{0, 0, 100, 100});
  const auto drawn = canvas.DrawnTexts();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].textColor, 0x111111);
  EXPECT_EQ(drawn[1].textColor, 0xFF0000);
  EXPECT_EQ(drawn[2].textColor, 0x111111);
  const auto backgrounds = canvas.Calls(CanvasCall::Kind::SetBackgroundColor);
  ASSERT_EQ(backgrounds.size(), 2u);
  EXPECT_EQ(backgrounds[0].color, 0x00FF00);
  EXPECT_EQ(backgrounds[1].color, vcl::clWhite);  // the canvas's own again
  EXPECT_EQ(canvas.SelectedFont().Height, -20);
}

TEST_F(HtmlLayout, OpacityReachesTheTextButPicturesDrawOpaque) {
  pictures.Add(u"P", {10, 10});
  // Opacity 77 reaches the text, while pictures are drawn at 255. The 10-pixel picture starts
  // after "a" at x 10 and is centred in the line at (20 − 10) / 2 = 5.
  Draw(u"a<img resourceid=P style=\"vertical-align: center\">", TRect{0, 0, 100, 100}, 0, 77);
  EXPECT_EQ(canvas.DrawnTexts().at(0).opacity, 77);
  const auto pictureCalls = canvas.Calls(CanvasCall::Kind::DrawPictureStretched);
  ASSERT_EQ(pictureCalls.size(), 1u);
  EXPECT_EQ(pictureCalls[0].opacity, 255);
  EXPECT_EQ(pictureCalls[0].rect, (TRect{10, 5, 20, 15}));  // centred in the 20-pixel line
}

// Hit testing sees only what the last DrawHtml laid out. It finds nothing before any drawing,
// nothing after fitting alone and nothing after Clear. The right edge at 30 is exclusive.
TEST_F(HtmlLayout, HitTestingSeesOnlyTheLastDrawing) {
  EXPECT_EQ(render.DrawedFragmentAtPosition({0, 0}), nullptr);
  CalcRect(u"abc", TRect{0, 0, 100, 100});
  EXPECT_EQ(render.DrawedFragmentAtPosition({0, 0}), nullptr);  // fitted, not drawn
  Draw(u"abc", TRect{0, 0, 100, 100});
  EXPECT_EQ(render.DrawedFragmentAtPosition({29, 19}), render.Root());
  EXPECT_EQ(render.DrawedFragmentAtPosition({30, 0}), nullptr);
  render.Clear();
  EXPECT_EQ(render.DrawedFragmentAtPosition({0, 0}), nullptr);
}

TEST_F(HtmlLayout, RelativePaddingMovesTheWholeBoxThatHitTestingSees) {
  // Relative padding moves the drawn text 5 right and 3 down without making it larger. Hit testing
  // uses the moved box, so (24, 22) hits the span and (2, 2) hits nothing.
  Draw(u"<span style=\"padding: 5 0 3 0; position: relative\">ab</span>", TRect{0, 0, 100, 100});
  const auto drawn = canvas.DrawnTexts();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].rect, (TRect{5, 3, 25, 23}));
  EXPECT_EQ(render.DrawedFragmentAtPosition({24, 22}), FirstChild());
  EXPECT_EQ(render.DrawedFragmentAtPosition({2, 2}), nullptr);
}

}  // namespace

// A canvas that measures as a scaled one does: 10 device pixels a character at 1.5 times 96 DPI,
// each extent brought back to 96-DPI pixels rounded up. One character is 7 pixels, a run of n
// characters ceil(n × 20 / 3): a layout that adds up single characters drifts by a pixel every
// third character.
class ScaledCanvas : public fakes::RecordingCanvas {
 public:
  // ceil(n × 20 / 3) in integers: 1 gives 7, 5 gives 34, 6 gives 40 and 11 gives 74.
  static int32_t Unscaled(size_t chars) { return static_cast<int32_t>((chars * 20 + 2) / 3); }
  vcl::TSize TextExtent(std::u16string_view text) override {
    // The base call keeps the call recorded and counted, and the result comes from the scaled
    // measure.
    RecordingCanvas::TextExtent(text);
    return {text.empty() ? 0 : Unscaled(text.size()), 20};
  }
  // Each end is the width of the prefix of 1 to i characters measured whole, so the ends share the
  // rounding of a whole run. The return value is the line height, 20.
  int32_t TextCharEnds(std::u16string_view text, std::vector<int32_t>& ends) override {
    ends.clear();
    for (size_t i = 1; i <= text.size(); ++i) ends.push_back(Unscaled(i));
    return 20;
  }
};

// Adding up single characters would put "World" at 6 × 7 = 42, but "Hello " measured as one run is
// 40.
TEST(HtmlLayoutScaled, RunsAreMeasuredWholeSoWordGapsStayTrue) {
  ScaledCanvas canvas;
  vcl::TFontDesc font;
  font.Height = -20;
  canvas.SetFont(font);
  fakes::FakePictureSource pictures;
  THTMLRender render{&pictures};

  canvas.Reset();
  render.DrawHtml(canvas, u"Hello <b>World</b> again", TRect{0, 0, 400, 40}, 0, vcl::kOpaque);
  const auto drawn = canvas.DrawnTexts();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[1].rect.Left, ScaledCanvas::Unscaled(6));  // 40, not 6 × 7
  EXPECT_EQ(drawn[2].rect.Left, ScaledCanvas::Unscaled(6) + ScaledCanvas::Unscaled(5));

  TRect fitted{0, 0, 400, 40};
  render.DrawHtmlCalcRect(canvas, u"Hello <b>World</b>", fitted, 0);
  EXPECT_EQ(fitted.Width(), ScaledCanvas::Unscaled(6) + ScaledCanvas::Unscaled(5));

  // Wrapping: "Hello World" fits in 74 pixels as a run, though its characters add up to 77.
  canvas.Reset();
  // The box is exactly 74 wide, so the text stays on one line only if the run is measured whole.
  render.DrawHtml(canvas, u"Hello World", TRect{0, 0, ScaledCanvas::Unscaled(11), 80}, vcl::dtWordBreak,
                  vcl::kOpaque);
  ASSERT_EQ(canvas.DrawnTexts().size(), 1u);
}
