#include "Vcl/HtmlLabel.h"

#include <algorithm>

namespace vcl {
namespace {

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool HasMarkup(std::u16string_view caption) { return caption.find(u'<') != std::u16string_view::npos; }

TSize HtmlLabelContentSize(html::THTMLRender& render, ICanvas& canvas, std::u16string_view caption, const TRect& rect,
                           uint32_t flags, const TLabelIconLayout& icon) {
  TRect text = rect;
  render.DrawHtmlCalcRect(canvas, caption, text, flags);
  const TSize iconSize = icon.GetSize();
  return {text.Width() + iconSize.cx, std::max(text.Height(), iconSize.cy)};
}

void HtmlLabelCalcSize(html::THTMLRender& render, ICanvas& canvas, std::u16string_view caption,
                       const TLabelOptions& options, const TLabelIconLayout& icon, TRect& rect) {
  if (!LabelAutoSizes(options)) return;
  render.DrawHtmlCalcRect(canvas, caption, rect, GetDrawTextFlags(options));
  const TSize iconSize = icon.GetSize();
  if (options.AutoWidth && !options.WordWrap) rect.Right += iconSize.cx;
  if (options.AutoHeight && rect.Height() < iconSize.cy) rect.Bottom = rect.Top + iconSize.cy;
}

TRect DrawHtmlLabelContent(html::THTMLRender& render, ICanvas& canvas, std::u16string_view caption,
                           const TLabelOptions& options, const TLabelIconLayout& icon, const IPicture* iconPicture,
                           const TRect& rect, TOpacity opacity) {
  TRect textRect = rect;
  const TRect iconRect = LayoutLabelIcon(icon, textRect);
  if (iconPicture != nullptr && !iconRect.IsEmpty()) canvas.DrawPicture(*iconPicture, iconRect.TopLeft(), opacity);
  render.SetTransparent(true);
  render.DrawHtml(canvas, caption, textRect, GetDrawTextFlags(options), opacity);
  return iconRect;
}

TCursorId HtmlCursorAt(const html::THTMLRender& render, TPoint point) {
  if (point.X == -1 && point.Y == -1) return crNone;
  for (const html::THtmlNode* node = render.DrawedFragmentAtPosition(point); node != nullptr; node = node->Parent()) {
    if (node->Cursor() != crNone) return node->Cursor();
  }
  return crNone;
}

bool IsWebAddress(std::u16string_view address) {
  const size_t schemeLength = StartsWithNoCase(address, u"https://") ? 8 : StartsWithNoCase(address, u"http://") ? 7 : 0;
  if (schemeLength == 0 || address.size() == schemeLength) return false;
  return std::none_of(address.begin(), address.end(), [](char16_t c) { return c < 0x20 || c == 0x7F; });
}

THtmlClick DecideHtmlClick(html::THtmlNode* node, bool hasLinkHandler, bool hasFragmentHandler) {
  THtmlClick click;
  if (node == nullptr) return click;
  if (!hasLinkHandler && hasFragmentHandler) return {THtmlClick::TKind::Fragment, node, {}};
  html::THtmlNode* link = node->FilterFragment(html::TTagType::tagA);
  if (link == nullptr) {
    if (hasFragmentHandler) return {THtmlClick::TKind::Fragment, node, {}};
    return click;
  }
  if (hasLinkHandler) return {THtmlClick::TKind::Link, link, {}};
  const std::u16string& address = static_cast<html::THtmlNodeA*>(link)->Href();
  if (IsWebAddress(address)) return {THtmlClick::TKind::OpenAddress, link, address};
  return click;
}

std::vector<THtmlLinkArea> HtmlLinkAreas(const html::THTMLRender& render) {
  std::vector<THtmlLinkArea> links;
  for (const html::TRenderLine& line : render.Lines()) {
    bool lineStart = true;
    for (const html::TRenderFragment& fragment : line.Fragments()) {
      html::THtmlNode* link = fragment.Node ? fragment.Node->FilterFragment(html::TTagType::tagA) : nullptr;
      if (link == nullptr || fragment.Area.IsEmpty()) {
        lineStart = false;
        continue;
      }
      auto it = std::find_if(links.begin(), links.end(), [&](const THtmlLinkArea& area) { return area.Link == link; });
      if (it == links.end()) {
        links.push_back({link, fragment.Area, fragment.Text});
      } else {
        it->Area = {std::min(it->Area.Left, fragment.Area.Left), std::min(it->Area.Top, fragment.Area.Top),
                    std::max(it->Area.Right, fragment.Area.Right), std::max(it->Area.Bottom, fragment.Area.Bottom)};
        if (lineStart && !it->Text.empty() && !fragment.Text.empty()) it->Text.push_back(u' ');
        it->Text += fragment.Text;
      }
      lineStart = false;
    }
  }
  return links;
}

}  // namespace vcl
