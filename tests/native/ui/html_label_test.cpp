#include "Vcl/HtmlLabel.h"

#include <gtest/gtest.h>

#include "Vcl/MainFormKeyboard.h"
#include "ui/HtmlFixture.h"

using vcl::THtmlClick;
using vcl::TLabelIconLayout;
using vcl::TLabelOptions;
using vcl::TPoint;
using vcl::TRect;
using Kind = vcl::THtmlClick::TKind;

namespace {

TEST(HtmlLabelAddress, OnlyWebAddressesGoToTheShell) {
  struct Case {
    std::u16string_view address;
    bool web;
  } cases[] = {
      {u"https://www.lumivane.com/eula", true},
      {u"HTTP://www.lumivane.com/", true},
      {u"http://127.0.0.1:8080/a?b=c", true},
      {u"", false},
      {u"http://", false},
      {u" https://lumivane.com", false},
      {u"file:///C:/Windows/System32/calc.exe", false},
      {u"C:\\Windows\\System32\\cmd.exe", false},
      {u"javascript:alert(1)", false},
      {u"ftp://lumivane.com/setup.exe", false},
      {u"https://lumivane.com/\r\nx", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vcl::IsWebAddress(c.address), c.web) << std::string(c.address.begin(), c.address.end());
  }
}

// "plain " x 0..60; in the links' font (7 pixels a character) "licence " 60..116, "terms" (bold,
// in the link) 116..151, then the links "bad" 161..182 and "empty" from 192.
class HtmlLabelNodes : public fakes::HtmlFixture {
 protected:
  HtmlLabelNodes() {
    Draw(u"plain <a href=\"https://lumivane.com/eula\">licence <b>terms</b></a> "
         u"<a href=\"file:///C:/x.exe\">bad</a> <a href=\"\">empty</a>",
         TRect{0, 0, 400, 40});
  }
  vcl::html::THtmlNode* At(int32_t x) { return render.DrawedFragmentAtPosition({x, 10}); }
};

TEST_F(HtmlLabelNodes, ClickGoesToTheHandlerOrOpensOnlyAWebLink) {
  const vcl::html::THtmlNode* eula = At(80);
  ASSERT_NE(eula, nullptr);
  ASSERT_EQ(eula->ItemType(), vcl::html::TTagType::tagA);
  struct Case {
    int32_t x;
    bool linkHandler, fragmentHandler;
    Kind kind;
    const vcl::html::THtmlNode* node;
  } cases[] = {
      {130, false, false, Kind::OpenAddress, eula},  // bold text inside the link
      {20, false, false, Kind::None, nullptr},
      {20, false, true, Kind::Fragment, At(20)},
      {80, false, true, Kind::Fragment, eula},  // only a fragment handler: every click is its
      {130, true, false, Kind::Link, eula},
      {20, true, true, Kind::Fragment, At(20)},
      {20, true, false, Kind::None, nullptr},
      {170, false, false, Kind::None, nullptr},  // a file address never reaches the shell
      {210, false, false, Kind::None, nullptr},  // an empty address does nothing
  };
  for (const Case& c : cases) {
    const THtmlClick click = vcl::DecideHtmlClick(At(c.x), c.linkHandler, c.fragmentHandler);
    EXPECT_EQ(click.Kind, c.kind) << c.x;
    EXPECT_EQ(click.Node, c.node) << c.x;
    EXPECT_EQ(click.Address, c.kind == Kind::OpenAddress ? u"https://lumivane.com/eula" : u"") << c.x;
  }
  EXPECT_EQ(vcl::DecideHtmlClick(nullptr, true, true).Kind, Kind::None);
}

TEST_F(HtmlLabelNodes, CursorComesFromTheNodeOrItsNearestAncestor) {
  EXPECT_EQ(vcl::HtmlCursorAt(render, {130, 10}), vcl::crHand);  // B inside A
  EXPECT_EQ(vcl::HtmlCursorAt(render, {80, 10}), vcl::crHand);
  EXPECT_EQ(vcl::HtmlCursorAt(render, {20, 10}), vcl::crNone);
  EXPECT_EQ(vcl::HtmlCursorAt(render, {-1, -1}), vcl::crNone);
  EXPECT_EQ(vcl::HtmlCursorAt(render, {20, 35}), vcl::crNone);  // below the text
}

// The links are the label's keyboard stops and a screen reader's items: in reading order, each
// around all of its text (the bold part too), named by its text.
TEST_F(HtmlLabelNodes, LinksInReadingOrderWithTheirWholeArea) {
  const std::vector<vcl::THtmlLinkArea> links = vcl::HtmlLinkAreas(render);
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[0].Link, At(80));
  EXPECT_EQ(links[0].Area.Left, 60);
  EXPECT_EQ(links[0].Area.Right, 151);
  EXPECT_EQ(vcl::AccessibleName(links[0].Text), u"licence terms");
  EXPECT_EQ(links[1].Link, At(170));
  EXPECT_EQ(vcl::AccessibleName(links[1].Text), u"bad");
  EXPECT_EQ(vcl::AccessibleName(links[2].Text), u"empty");

  vcl::html::THTMLRender empty;
  EXPECT_TRUE(vcl::HtmlLinkAreas(empty).empty());  // nothing laid out yet
}

class HtmlLabelSize : public fakes::HtmlFixture {};

TEST_F(HtmlLabelSize, FittedRectangleMakesRoomForTheIcon) {
  const TLabelIconLayout icon{{10, 30}, {6, 0, 2, 0}};
  const std::u16string caption = u"ab <b>cd</b>";  // 5 characters: 50 × 20
  TLabelOptions options;
  options.VerticalAlign = vcl::TVerticalAlign::vaTop;  // centred, the fitted box would move down
  options.AutoWidth = true;
  options.AutoHeight = true;
  TRect rect{5, 5, 300, 100};
  vcl::HtmlLabelCalcSize(render, canvas, caption, options, icon, rect);
  EXPECT_EQ(rect, (TRect{5, 5, 5 + 50 + 18, 5 + 30}));

  options.AutoWidth = false;  // the fitted width stays the content's, the icon's height wins
  rect = {5, 5, 300, 100};
  vcl::HtmlLabelCalcSize(render, canvas, caption, options, {}, rect);
  EXPECT_EQ(rect, (TRect{5, 5, 55, 25}));

  options.AutoHeight = false;  // no auto size: untouched
  rect = {5, 5, 300, 100};
  vcl::HtmlLabelCalcSize(render, canvas, caption, options, icon, rect);
  EXPECT_EQ(rect, (TRect{5, 5, 300, 100}));

  EXPECT_EQ(vcl::HtmlLabelContentSize(render, canvas, caption, {0, 0, 300, 100}, 0, icon), (vcl::TSize{68, 30}));
}

TEST_F(HtmlLabelSize, DrawsTheIconThenTheMarkupBesideIt) {
  const fakes::FakePicture arrow(u"ARROW", {10, 6});
  const TLabelIconLayout icon{{10, 6}, {4, 0, 3, 0}, vcl::TVerticalAlign::vaTop, vcl::THorizontalAlign::haLeft};
  TLabelOptions options;
  options.VerticalAlign = vcl::TVerticalAlign::vaTop;
  canvas.Reset();
  const TRect iconRect =
      vcl::DrawHtmlLabelContent(render, canvas, u"<b>go</b>", options, icon, &arrow, {0, 0, 200, 40}, 200);
  EXPECT_EQ(iconRect, (TRect{4, 0, 14, 6}));
  const auto pictures = canvas.Calls(fakes::CanvasCall::Kind::DrawPicture);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].opacity, 200);
  const auto texts = canvas.DrawnTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, u"go");
  EXPECT_EQ(texts[0].rect.Left, 17);  // after the icon and its right margin
  EXPECT_TRUE(render.Transparent());
  EXPECT_TRUE(vcl::HasMarkup(u"a <b>b</b>"));
  EXPECT_FALSE(vcl::HasMarkup(u"a > b"));
}

}  // namespace
