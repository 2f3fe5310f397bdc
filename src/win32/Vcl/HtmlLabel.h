#pragma once
// THtmlLabel: a label whose caption may hold the renderer's markup (Vcl/Html/Graphics.h). With a
// "<" in the caption it is measured and drawn by the renderer, links show the hand cursor and a
// click on a link opens it (http and https addresses only) or goes to the handlers; without one it
// is a plain label.
#include <string>

#include "Bitmap.h"
#include "Labels.h"
#include "Utils/Callback.h"
#include "Vcl/Html/Graphics.h"

namespace vcl::win {

class THtmlLabel : public TCustomLabel {
 public:
  using TLinkClickEvent = util::TCallback<void(THtmlLabel& sender, html::THtmlNodeA& link)>;
  using TFragmentClickEvent = util::TCallback<void(THtmlLabel& sender, html::THtmlNode& node)>;
  // Opens a web address; by default the shell's "open" (the user's browser). Tests put their own.
  using TLinkOpener = util::TCallback<void(const std::u16string& address)>;

  explicit THtmlLabel(HWND owner);

  TFontDesc& LinksFont() { return FHtmlRender.LinksFont(); }
  int32_t LineSpace() const { return FHtmlRender.LineSpace(); }
  void SetLineSpace(int32_t value);
  html::THtmlWordWrapLargeWords WordWrapLargeWords() const { return FHtmlRender.WordWrapLargeWords(); }
  void SetWordWrapLargeWords(html::THtmlWordWrapLargeWords value);

  void SetOnLinkClick(TLinkClickEvent handler) { FOnLinkClick = std::move(handler); }
  void SetOnFragmentClick(TFragmentClickEvent handler) { FOnFragmentClick = std::move(handler); }
  void SetLinkOpener(TLinkOpener opener) { FLinkOpener = std::move(opener); }

  // The cursor the label shows now (crNone: its window class's).
  TCursorId CurrentCursor() const { return FCursor; }

  // PlainCaption: the caption without its markup. Each link drawn is a keyboard stop (fkLink);
  // Enter or Space opens it as a click does. To a screen reader, with links: the text, and each
  // link a part of it (a link); a part's default action opens it.

 protected:
  const wchar_t* ClassName() const override { return L"THtmlLabel"; }
  // Also: a new caption drops the layout; the cursor follows the mouse over the nodes; the
  // answers about stops and parts above.
  void WndProc(TMessage& message) override;
  void CalcSize(ICanvas& canvas, TRect& rect) override;
  void DrawContent(ICanvas& canvas, const TRect& rect) override;
  TSize MeasureCaption(ICanvas& canvas, const TRect& rect, uint32_t flags) override;

  // A click on a node: the handlers, or the shell for a web link (see DecideHtmlClick).
  void DoFragmentClick(html::THtmlNode& node);

 private:
  int32_t LinkCount() const;
  void OpenLink(int32_t stop);
  std::optional<TAccessibleItem> LinkItem(int32_t child) const;
  void UpdateCursor(TPoint point);
  void ShowCursor() const;

  TPictureSource FPictures;
  html::THTMLRender FHtmlRender{&FPictures};
  TLinkClickEvent FOnLinkClick;
  TFragmentClickEvent FOnFragmentClick;
  TLinkOpener FLinkOpener;
  TCursorId FCursor = crNone;
};

}  // namespace vcl::win
