#pragma once
// The rules of the HTML label (a label whose caption holds markup): its size and painting through
// the HTML renderer, the cursor of the node under the mouse, and what a click on a node does.
// A caption without "<" is a plain label's (Labels.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Vcl/Canvas.h"
#include "Vcl/Html/Graphics.h"
#include "Vcl/Labels.h"
#include "Vcl/UITypes.h"

namespace vcl {

// Whether the caption is laid out by the HTML renderer: it holds a "<".
bool HasMarkup(std::u16string_view caption);

// The renderer's fitted text rectangle plus the icon: (text width + icon width, max of the heights).
TSize HtmlLabelContentSize(html::THTMLRender& render, ICanvas& canvas, std::u16string_view caption, const TRect& rect,
                           uint32_t flags, const TLabelIconLayout& icon);

// CalcSize when the label auto-sizes: the rectangle the renderer fits to the content, widened by
// the icon with AutoWidth and no WordWrap, and at least the icon's height with AutoHeight.
void HtmlLabelCalcSize(html::THTMLRender& render, ICanvas& canvas, std::u16string_view caption,
                       const TLabelOptions& options, const TLabelIconLayout& icon, TRect& rect);

// DrawContent: the icon as a plain label places it, then the markup drawn transparently in the
// rest. Returns the icon's rectangle.
TRect DrawHtmlLabelContent(html::THTMLRender& render, ICanvas& canvas, std::u16string_view caption,
                           const TLabelOptions& options, const TLabelIconLayout& icon, const IPicture* iconPicture,
                           const TRect& rect, TOpacity opacity);

// The cursor of the node last drawn under the point, or of its nearest ancestor that has one;
// crNone when there is none (also for the point (-1, -1), which stands for "the mouse left").
TCursorId HtmlCursorAt(const html::THTMLRender& render, TPoint point);

// Whether a link's address may be handed to the shell: an http or https address. Anything else
// (files, other schemes, programs) could run something on the user's machine.
bool IsWebAddress(std::u16string_view address);

// What a click on a node does.
struct THtmlClick {
  enum class TKind {
    None,
    Fragment,     // OnFragmentClick(node)
    Link,         // OnLinkClick(link node)
    OpenAddress,  // the shell opens Address
  };
  TKind Kind = TKind::None;
  html::THtmlNode* Node = nullptr;
  std::u16string Address;
};

// With only a fragment handler every click goes to it; otherwise a click inside a link goes to
// the link handler, or opens the link's web address; a click elsewhere goes to the fragment
// handler when there is one.
THtmlClick DecideHtmlClick(html::THtmlNode* node, bool hasLinkHandler, bool hasFragmentHandler);

// A link of the last layout: its node and the rectangle around all its drawn fragments.
struct THtmlLinkArea {
  html::THtmlNode* Link = nullptr;
  TRect Area;
  std::u16string Text;  // its drawn text, fragments joined by a space where a line broke
};
// The links of the last layout in reading order (empty before the first drawing). These are the
// label's keyboard stops and the items a screen reader lists.
std::vector<THtmlLinkArea> HtmlLinkAreas(const html::THTMLRender& render);

}  // namespace vcl
