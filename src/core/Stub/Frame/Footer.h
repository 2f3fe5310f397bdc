#pragma once
// The dark footer under a page: its panel, the welcome page's licence notice and the frame lines
// painted over the panel.
#include "Stub/Frame/CustomPage.h"
#include "Vcl/Canvas.h"

namespace stub::frame {

constexpr vcl::TColor kFooterColor = 0x2A2A2A;
constexpr vcl::TColor kFooterFontColor = 0xBABABA;
constexpr vcl::TColor kFooterFrameColor = 0x515151;
constexpr int32_t kFooterHeight = 68;
constexpr std::u16string_view kLicenceTextKey = u"MSG_LICENSE_TEXT_ST";

// The footer panel (top-aligned under the page's rows); its font is the page font in the footer's
// text colour.
TControlSpec FooterSpec(const vcl::TFontSpec& pageFont);

// The licence notice: an HTML label under the right column (left margin 188) whose links open
// with the shell (it has no link handler of its own). Its markup starts with a 25-pixel spacer.
TControlSpec LicenceLabelSpec(const TControlSpec& footer);

// The frame over the painted footer: two-pixel lines of kFooterFrameColor along the left edge, a
// little below the top edge, along the right edge and along the bottom edge of rect. A line of
// width 2 centred on an edge of the rectangle shows one pixel inside it; the top line lies wholly
// inside (rows top + 1 and top + 2). Drawn as filled bands.
void PaintFooterFrame(vcl::ICanvas& canvas, const vcl::TRect& rect);

}  // namespace stub::frame
