// Every markup message of the six shipped language tables, laid out at the width of its label.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "Project/System/Utils.h"
#include "ui/HtmlFixture.h"
#include "ui/ShippedMarkup.h"

namespace {

using project::utils::FromUtf8;
using project::utils::ToUtf8;

class ShippedMarkupLayout : public fakes::HtmlFixture {};

TEST_F(ShippedMarkupLayout, EveryMessageShowsAllItsTextInsideItsLabel) {
  const auto messages = fakes::ShippedMarkupMessages();
  ASSERT_GE(messages.size(), 6u * 10);
  const std::regex tag("<[^>]*>");
  for (const fakes::ShippedMarkup& m : messages) {
    SCOPED_TRACE(ToUtf8(m.language + u" " + m.key));
    vcl::TFontDesc font;
    font.Height = m.fontHeight;
    canvas.SelectFont(font);
    render.SetLineSpace(m.lineSpace);

    vcl::TRect box{0, 0, m.width, 200};
    if (m.width == 0) {  // an auto-sized single-line label takes its fitted width
      box = vcl::TRect{0, 0, 551, 200};
      render.DrawHtmlCalcRect(canvas, m.text, box, m.flags);
      box.Bottom = 200;
    }
    const auto drawn = Draw(m.text, box, m.flags);

    // The text without its tags, drawn whole: nothing left of a tag, nothing cut or lost. (A space
    // where a line breaks ends that line unseen and may be dropped with it.)
    const auto withoutSpaces = [](std::u16string text) {
      std::erase(text, u' ');
      return text;
    };
    const std::u16string plain = FromUtf8(std::regex_replace(ToUtf8(m.text), tag, ""));
    std::u16string shown;
    for (const auto& call : drawn) {
      shown += call.text;
      EXPECT_FALSE(call.rect.Left == box.Left && call.text.starts_with(u' ')) << "a line begins with a space";
    }
    EXPECT_EQ(withoutSpaces(shown), withoutSpaces(plain));
    for (const auto& line : render.Lines()) EXPECT_LE(line.Width(), box.Width());
    EXPECT_LE(render.Lines().size(), plain.size() / 2 + 3);
  }
}

TEST_F(ShippedMarkupLayout, TheLicenceNoticeStartsBelowItsSpacer) {
  for (const fakes::ShippedMarkup& m : fakes::ShippedMarkupMessages()) {
    if (m.key != u"MSG_LICENSE_TEXT_ST") continue;
    SCOPED_TRACE(ToUtf8(m.language));
    render.SetLineSpace(m.lineSpace);
    const auto drawn = Draw(m.text, vcl::TRect{0, 0, m.width, 64}, m.flags);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front().rect.Bottom, 25);  // first words at the bottom of the 25-pixel line
    EXPECT_GE(render.Lines().size(), 2u);
  }
}

}  // namespace
