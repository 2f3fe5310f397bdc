// The markup parser, the node tree and the style rules of the HTML label renderer.
#include <gtest/gtest.h>

#include <string>

#include "Vcl/Html/HtmlStyle.h"
#include "ui/HtmlFixture.h"

namespace {

using fakes::CanvasCall;
using vcl::TRect;
using namespace vcl::html;

// The fixture supplies Draw, Texts, FirstChild, canvas, render and pictures; a later Draw replaces
// the tree that FirstChild reads.
class HtmlParser : public fakes::HtmlFixture {};

// A box wide enough that none of the short texts here wraps.
const TRect kWide{0, 0, 1000, 500};

TEST_F(HtmlParser, ClosingBreakTagsAtTheRootGiveThreeLines) {
  const auto drawn = Draw(u"Check connection</br>between your</br>%s and PC", kWide);
  ASSERT_EQ(Texts(drawn), (std::vector<std::u16string>{u"Check connection", u"between your", u"%s and PC"}));
  EXPECT_EQ(drawn[0].rect, (TRect{0, 0, 160, 20}));
  EXPECT_EQ(drawn[1].rect, (TRect{0, 20, 120, 40}));
  EXPECT_EQ(drawn[2].rect, (TRect{0, 40, 90, 60}));
}

TEST_F(HtmlParser, BreakTagsEndTheLineAndAnEmptyLineIsASpaceHigh) {
  const auto drawn = Draw(u"one<br>two<br><br>three", kWide);
  ASSERT_EQ(Texts(drawn), (std::vector<std::u16string>{u"one", u"two", u"three"}));
  EXPECT_EQ(drawn[1].rect.Top, 20);
  EXPECT_EQ(drawn[2].rect.Top, 60);  // the empty line between is 20 high
  // Four line boxes, though only three texts are drawn: the empty line is one of them.
  EXPECT_EQ(render.Lines().size(), 4u);
}

TEST_F(HtmlParser, BoldDrawsBoldButInsideAStyledFontDrawsTheParentsFont) {
  auto drawn = Draw(u"<b>bold</b>", kWide);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(drawn[0].font.Bold());

  drawn = Draw(u"<font style=\"color: #f58500\"><b>plain</b></font>", kWide);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_FALSE(drawn[0].font.Bold());
  // "#f58500" is read as red f5, green 85, blue 00 and stored with red in the low byte, 0x0085F5.
  EXPECT_EQ(drawn[0].textColor, 0x0085F5);
  EXPECT_EQ(canvas.TextColor(), 0x111111);  // the root's colour is back after drawing
}

TEST_F(HtmlParser, WhatIsNotATagIsDrawnLiterally) {
  struct Case {
    std::u16string_view html;
    std::u16string_view shown;
  };
  const Case cases[] = {
      {u"<x>hi</x>", u"<x>hi</x>"},
      {u"<blink a=1>hi", u"<blink a=1>hi"},
      {u"a</b>c", u"a</b>c"},          // closing tag without its element
      {u"a <", u"a <"},                // "<" at the end
      {u"a < \t", u"a < \t"},          // "<" and only white space
      {u"a</", u"a</"},                // "/" at the end
      {u"<>x", u"<>x"},                // empty name
      {u"a\r\nb", u"ab"},              // line breaks in the source vanish
      {u"a  \tb", u"a  \tb"},          // white space stays as it is
      {u"&amp;", u"&amp;"},            // no character entities
  };
  // The texts of all draw calls are joined, so how a case splits into fragments does not matter.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.html.begin(), c.html.end()));
    std::u16string shown;
    for (const CanvasCall& call : Draw(c.html, kWide)) shown += call.text;
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(HtmlParser, ElementsEndWithTheirClosingTagABreakOrTheText) {
  Draw(u"<font style=\"font-height: -30\">big</br>small</font>tail<i>open", kWide);
  const auto drawn = canvas.DrawnTexts();
  ASSERT_EQ(Texts(drawn), (std::vector<std::u16string>{u"big", u"small</font>tail", u"open"}));
  EXPECT_EQ(drawn[0].font.Height, -30);
  EXPECT_EQ(drawn[1].font.Height, -20);  // "</br>" ended the FONT element
  EXPECT_TRUE(drawn[2].font.Italic);
}

// The first style has no semicolon, so it splits at commas; the second has one, so the comma stays
// inside the font name.
TEST_F(HtmlParser, StyleDeclarationsSplitAtSemicolonsWhenThereAreAny) {
  Draw(u"<font style=\"font-height: -30, color: #00ff00\">a</font>"
       u"<font style=\"font-name: One, Two; color: #0000ff\">b</font>",
       kWide);
  const auto drawn = canvas.DrawnTexts();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].font.Height, -30);
  EXPECT_EQ(drawn[0].textColor, 0x00FF00);
  EXPECT_EQ(drawn[1].font.Name, u"One, Two");
  // "#0000ff" is blue, stored in the high byte: 0xFF0000.
  EXPECT_EQ(drawn[1].textColor, 0xFF0000);
}

// Keys and values are matched regardless of case and the unknown key is ignored; bgcolor turns off
// transparency and stores its colour with red in the low byte.
TEST_F(HtmlParser, StyleKeys) {
  Draw(u"<span style=\"PADDING: 1 2 3 4; cursor: Help; float: LEFT; position: relative; vertical-align: top;"
       u" font-style: italic; bgcolor: #102030; unknown: 5\">x</span>",
       kWide);
  const THtmlNode* span = FirstChild();
  ASSERT_NE(span, nullptr);
  EXPECT_EQ(span->Padding(), (TRect{1, 3, 2, 4}));  // Left 1, Right 2, Top 3, Bottom 4
  EXPECT_EQ(span->Cursor(), vcl::crHelp);
  EXPECT_EQ(span->Float(), TNodeFloat::nfLeft);
  EXPECT_EQ(span->Position(), THtmlFragmentPosition::hfpRelative);
  EXPECT_EQ(span->VerticalAlign(), 0);
  EXPECT_TRUE(span->Font().Italic);
  EXPECT_FALSE(span->Transparent());
  EXPECT_EQ(span->Font().BackgroundColor, 0x302010);

  // Commas split here as there is no semicolon; "x" and "nonsense" are not numbers or cursors, so
  // they give 0 and crNone.
  Draw(u"<span style=\"padding-left: 7, padding-bottom: x, cursor: nonsense, vertical-align: middle\">x</span>",
       kWide);
  span = FirstChild();
  EXPECT_EQ(span->Padding(), (TRect{7, 0, 0, 0}));
  EXPECT_EQ(span->Cursor(), vcl::crNone);
  EXPECT_EQ(span->VerticalAlign(), 8);
  EXPECT_FALSE(span->HasInternalFont());  // no key touched the font
}

TEST(HtmlStyle, ParseColor) {
  struct Case {
    std::u16string_view text;
    bool valid;
    vcl::TColor color;
  };
  // The "#" is optional, characters after six digits are ignored and a pair that is not hex reads
  // as 0 yet still counts as valid; fewer than six digits is invalid.
  const Case cases[] = {{u"#f58500", true, 0x0085F5}, {u"F58500", true, 0x0085F5}, {u"#0000FFextra", true, 0xFF0000},
                        {u"#zz8500", true, 0x008500}, {u"#f5850", false, 0},     {u"#", false, 0},
                        {u"", false, 0}};
  for (const Case& c : cases) {
    vcl::TColor color = 0;
    EXPECT_EQ(ParseColor(c.text, color), c.valid) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(color, c.color);
  }
}

// Each call adds at most one style and removes at most one marked "-", so "italic" after "bold"
// has no effect; an empty text clears every style.
TEST(HtmlStyle, ParseFontStyleAddsOneAndRemovesOne) {
  vcl::TFontDesc font;
  ParseFontStyle(u"bold italic", font);
  EXPECT_EQ(font.Styles(), vcl::fsBold);
  ParseFontStyle(u"Underline -bold", font);
  EXPECT_EQ(font.Styles(), vcl::fsUnderline);
  ParseFontStyle(u"strikeout", font);
  EXPECT_EQ(font.Styles(), vcl::fsUnderline | vcl::fsStrikeOut);
  ParseFontStyle(u"", font);
  EXPECT_EQ(font.Styles(), 0);
}

// The whole text must be a number with an optional sign; anything after it, a lone sign or a value
// outside 32 bits gives 0.
TEST(HtmlStyle, NumbersThatDoNotParseAreZero) {
  EXPECT_EQ(StyleInteger(u"-26"), -26);
  EXPECT_EQ(StyleInteger(u"+5"), 5);
  EXPECT_EQ(StyleInteger(u"12px"), 0);
  EXPECT_EQ(StyleInteger(u"-"), 0);
  EXPECT_EQ(StyleInteger(u"99999999999"), 0);
  EXPECT_EQ(StyleInteger(u"-2147483648"), INT32_MIN);
  EXPECT_EQ(ParsePadding(u"5"), (TRect{5, 0, 0, 0}));
  // Runs of spaces count as one separator, "x" gives 0 and a fifth value is ignored: Left 1, Right
  // 2, Top 0, Bottom 4.
  EXPECT_EQ(ParsePadding(u"1  2 x 4 9"), (TRect{1, 0, 2, 4}));
}

TEST_F(HtmlParser, LinksKeepTheirAddressAndFindTheEnclosingLinkFromAnInnerNode) {
  Draw(u"go <a href=\"http://example.com/a b\">to <b>here</b></a>", kWide);
  const auto* link = dynamic_cast<const THtmlNodeA*>(FirstChild());
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->Href(), u"http://example.com/a b");
  EXPECT_EQ(link->Cursor(), vcl::crHand);
  EXPECT_TRUE(link->Font().Underline);

  // "go to " is 60 pixels wide; "here" follows.
  THtmlNode* hit = render.DrawedFragmentAtPosition({65, 5});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->ItemType(), TTagType::tagB);
  EXPECT_TRUE(hit->Font().Underline);  // the link's font, copied over the bold one
  EXPECT_EQ(hit->FilterFragment(TTagType::tagA), link);
  // "go " at x 5 lies outside the link, so no A is found above it.
  EXPECT_EQ(render.DrawedFragmentAtPosition({5, 5})->FilterFragment(TTagType::tagA), nullptr);
  EXPECT_EQ(render.DrawedFragmentAtPosition({100, 5}), nullptr);  // right of the text
  EXPECT_EQ(render.DrawedFragmentAtPosition({65, 20}), nullptr);  // bottom edge is outside
}

TEST_F(HtmlParser, Attributes) {
  Draw(u"<a href=http://x/y>1</a><a id='one' href >2</a><span style=\"font-height: -40\"/>3</span>"
       u"<a href=\"\" id = \" two \">4</a>",
       kWide);
  const auto* first = dynamic_cast<const THtmlNodeA*>(FirstChild());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Href(), u"http:");  // an unquoted value ends at "/"
  const auto* second = dynamic_cast<const THtmlNodeA*>(first->Next());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->ID(), u"one");
  // "href" without "=" gives an empty address.
  EXPECT_EQ(second->Href(), u"");
  const THtmlNode* span = second->Next();
  EXPECT_EQ(span->ItemType(), TTagType::tagSpan);
  const auto* fourth = dynamic_cast<const THtmlNodeA*>(span->Next());
  ASSERT_NE(fourth, nullptr);
  // Spaces around "=" are allowed and the quoted value is trimmed to "two".
  EXPECT_EQ(fourth->ID(), u"two");

  const auto drawn = canvas.DrawnTexts();
  ASSERT_EQ(Texts(drawn), (std::vector<std::u16string>{u"1", u"2", u"3", u"4"}));
  EXPECT_EQ(drawn[2].font.Height, -40);  // "/>" does not make SPAN empty
}

// Beyond kMaxHtmlNestingDepth open elements, further tags are not parsed but drawn as text.
TEST_F(HtmlParser, NestingDeeperThanTheBoundIsText) {
  std::u16string html;
  for (int i = 0; i < 5000; ++i) html += u"<b>";
  html += u"x";
  // A very wide box keeps the long literal text on one line.
  Draw(html, TRect{0, 0, 1000000, 100});
  int depth = 0;
  // Each level's first child is followed down to count the depth.
  for (const THtmlNode* node = render.Root()->Items(); node != nullptr; node = node->Items()) ++depth;
  EXPECT_EQ(depth, kMaxHtmlNestingDepth);
  std::u16string shown;
  for (const CanvasCall& call : canvas.DrawnTexts()) shown += call.text;
  // Each unparsed "<b>" is three characters, plus the final "x".
  EXPECT_EQ(shown.size(), (5000 - kMaxHtmlNestingDepth) * 3 + 1);
}

TEST_F(HtmlParser, PicturesComeFromTheSourceAndTakeTheirSizeUnlessGiven) {
  // A registered 30 × 40 picture; "NONE" is not registered.
  pictures.Add(u"PIC", {30, 40});
  Draw(u"a<img resourceid=\"PIC\">b<img resourceid=\"PIC\" width=5 height=6><img resourceid=\"NONE\">", kWide);
  const auto* img = dynamic_cast<const THtmlNodeIMG*>(FirstChild());
  ASSERT_NE(img, nullptr);
  ASSERT_NE(img->Picture(), nullptr);
  const auto& line = render.Lines().front();
  ASSERT_EQ(line.FragmentsCount(), 4);  // a, picture, b, small picture; the empty one adds nothing
  EXPECT_EQ(line.GetFragment(1)->Size, (vcl::TSize{30, 40}));
  EXPECT_EQ(line.GetFragment(3)->Size, (vcl::TSize{5, 6}));
  // The line is as high as its tallest fragment, the 40-high picture.
  EXPECT_EQ(line.Height(), 40);

  const auto stretched = canvas.Calls(CanvasCall::Kind::DrawPictureStretched);
  ASSERT_EQ(stretched.size(), 2u);
  // "a" is 10 wide, so the first picture spans 10..40, then "b" 40..50 and the small picture from
  // 50.
  EXPECT_EQ(stretched[0].rect, (TRect{10, 0, 40, 40}));
  EXPECT_EQ(stretched[0].opacity, 255);
  EXPECT_EQ(stretched[1].rect, (TRect{50, 0, 55, 40}));  // as high as the line box: it fills it
}

}  // namespace
