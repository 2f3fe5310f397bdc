#include "HtmlLabel.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <vector>

#include "Dpi.h"
#include "Vcl/FocusCue.h"
#include "Vcl/HtmlLabel.h"
#include "WideString.h"

namespace vcl::win {
namespace {

void OpenWithShell(const std::u16string& address) {
  ShellExecuteW(nullptr, L"open", win32::W(address), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

THtmlLabel::THtmlLabel(HWND owner) : TCustomLabel(owner), FLinkOpener(OpenWithShell) {}

void THtmlLabel::SetLineSpace(int32_t value) {
  FHtmlRender.SetLineSpace(value);
  Invalidate();
}

void THtmlLabel::SetWordWrapLargeWords(html::THtmlWordWrapLargeWords value) {
  FHtmlRender.SetWordWrapLargeWords(value);
  Invalidate();
}

int32_t THtmlLabel::LinkCount() const {
  return HasMarkup(Caption()) ? static_cast<int32_t>(HtmlLinkAreas(FHtmlRender).size()) : 0;
}

void THtmlLabel::OpenLink(int32_t stop) {
  const std::vector<THtmlLinkArea> links = HtmlLinkAreas(FHtmlRender);
  if (stop >= 0 && stop < static_cast<int32_t>(links.size())) DoFragmentClick(*links[static_cast<size_t>(stop)].Link);
}

std::optional<TControl::TAccessibleItem> THtmlLabel::LinkItem(int32_t child) const {
  const std::vector<THtmlLinkArea> links = HasMarkup(Caption()) ? HtmlLinkAreas(FHtmlRender) : std::vector<THtmlLinkArea>{};
  if (links.empty() || child < 0 || child > static_cast<int32_t>(links.size())) return std::nullopt;
  TAccessibleItem item;
  if (child == 0) {
    item.Name = PlainCaption();
    item.Role = kRoleStaticText;
    item.State = Enabled() ? 0 : kStateUnavailable;
    return item;
  }
  const THtmlLinkArea& link = links[static_cast<size_t>(child - 1)];
  item.Name = AccessibleName(link.Text);
  item.Role = kRoleLink;
  item.State = AccessibleState(TFocusKind::fkLink, Enabled(), FocusedStop() == child - 1, false);
  item.DefaultAction = u"Jump";
  item.Bounds = link.Area;
  return item;
}

TSize THtmlLabel::MeasureCaption(ICanvas& canvas, const TRect& rect, uint32_t flags) {
  if (!HasMarkup(Caption())) return TCustomLabel::MeasureCaption(canvas, rect, flags);
  TRect text = rect;
  FHtmlRender.DrawHtmlCalcRect(canvas, Caption(), text, flags);
  return text.Size();
}

void THtmlLabel::CalcSize(ICanvas& canvas, TRect& rect) {
  if (!HasMarkup(Caption())) return TCustomLabel::CalcSize(canvas, rect);
  HtmlLabelCalcSize(FHtmlRender, canvas, Caption(), Options(), IconLayout(), rect);
}

void THtmlLabel::DrawContent(ICanvas& canvas, const TRect& rect) {
  if (!HasMarkup(Caption())) return TCustomLabel::DrawContent(canvas, rect);
  TRect textRect = rect;
  DrawIconPart(canvas, textRect);
  FHtmlRender.SetTransparent(true);
  FHtmlRender.DrawHtml(canvas, Caption(), textRect, GetDrawTextFlags(), CaptionOpacity());
  const int32_t stop = FocusedStop();
  if (stop < 0) return;
  const std::vector<THtmlLinkArea> links = HtmlLinkAreas(FHtmlRender);
  if (stop >= static_cast<int32_t>(links.size())) return;
  // One pixel around the link's text, kept inside the label.
  const TRect& area = links[static_cast<size_t>(stop)].Area;
  const TRect client = GetClientRect();
  DrawFocusCue(canvas, {std::max(area.Left - 1, client.Left), std::max(area.Top - 1, client.Top),
                        std::min(area.Right + 1, client.Right), std::min(area.Bottom + 1, client.Bottom)});
}

void THtmlLabel::UpdateCursor(TPoint point) {
  const TCursorId cursor = HasMarkup(Caption()) ? HtmlCursorAt(FHtmlRender, point) : crNone;
  if (cursor == FCursor) return;
  FCursor = cursor;
  // The next WM_SETCURSOR would show it only after the next move: show it now.
  if (Handle() != nullptr && point.X != -1) ShowCursor();
}

void THtmlLabel::ShowCursor() const {
  HCURSOR cursor = nullptr;
  if (FCursor != crNone) cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(FCursor));
  if (cursor == nullptr) cursor = reinterpret_cast<HCURSOR>(GetClassLongPtrW(Handle(), GCLP_HCURSOR));
  if (cursor == nullptr) cursor = LoadCursorW(nullptr, IDC_ARROW);
  SetCursor(cursor);
}

void THtmlLabel::WndProc(TMessage& message) {
  switch (message.Msg) {
    case CM_TEXTCHANGED:
      FHtmlRender.Clear();
      FCursor = crNone;
      break;
    case CM_MOUSEMOVE:
      UpdateCursor(NotifiedPoint(message));
      break;
    case CM_MOUSELEAVE:
      UpdateCursor({-1, -1});
      break;
    case CM_PLAINCAPTION:
      AskedText(message) = HasMarkup(Caption()) ? AccessibleName(Caption()) : Caption();
      return;
    case CM_FOCUSSTOPCOUNT:
    case CM_ACCESSIBLECHILDCOUNT:
      message.Result = LinkCount();
      return;
    case CM_FOCUSSTOPKIND:
      message.Result = static_cast<LRESULT>(TFocusKind::fkLink);
      return;
    case CM_ACTIVATESTOP:
      OpenLink(static_cast<int32_t>(message.WParam));
      return;
    case CM_ACCESSIBLEITEM:
      AskedItem(message) = LinkItem(static_cast<int32_t>(message.WParam));
      return;
    case CM_ACCESSIBLEACTION: {
      const auto child = static_cast<int32_t>(message.WParam);
      if (child > 0 && Enabled()) ActivateStop(child - 1);
      return;
    }
    case WM_SETCURSOR:
      // The node's cursor for this window alone; the class's cursor stays as it is.
      if (LOWORD(message.LParam) == HTCLIENT && FCursor != crNone) {
        ShowCursor();
        message.Result = TRUE;
        return;
      }
      break;
    case WM_LBUTTONUP:
      // Only a press that began on the label clicks its node, as with any control's click.
      if (MouseIsPressed() && HasMarkup(Caption())) {
        const TDpiScale scale = TDpiScale::System();
        const TPoint point{scale.Unscale(GET_X_LPARAM(message.LParam)), scale.Unscale(GET_Y_LPARAM(message.LParam))};
        if (html::THtmlNode* node = FHtmlRender.DrawedFragmentAtPosition(point)) DoFragmentClick(*node);
      }
      break;
    default:
      break;
  }
  TCustomLabel::WndProc(message);
}

void THtmlLabel::DoFragmentClick(html::THtmlNode& node) {
  const THtmlClick click = DecideHtmlClick(&node, static_cast<bool>(FOnLinkClick), static_cast<bool>(FOnFragmentClick));
  switch (click.Kind) {
    case THtmlClick::TKind::Fragment:
      if (const TFragmentClickEvent handler = FOnFragmentClick) handler(*this, *click.Node);
      break;
    case THtmlClick::TKind::Link:
      if (const TLinkClickEvent handler = FOnLinkClick) handler(*this, static_cast<html::THtmlNodeA&>(*click.Node));
      break;
    case THtmlClick::TKind::OpenAddress:
      if (const TLinkOpener opener = FLinkOpener) opener(click.Address);
      break;
    case THtmlClick::TKind::None:
      break;
  }
}

}  // namespace vcl::win
