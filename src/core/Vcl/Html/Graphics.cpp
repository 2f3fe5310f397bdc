/*
 * Runs THTMLRender's layout-and-draw pass. DrawHtml clears the previous tree and lines, binds the
 * caller's canvas and a local parser for the call, turns DrawText flags into wrap, ellipsis and
 * alignment settings, parses the text into nodes and lines, and then fits the rectangle and draws.
 * DrawHtmlCalcRect runs the same pass in calc-rect mode, so nothing is drawn, and fits the
 * caller's rectangle to the content. TCallScope resets the call-only pointers and the mode however
 * the call ends.
 */
#include "Vcl/Html/Graphics.h"

namespace vcl::html {

namespace {

// The renderer's per-call state, dropped however the call ends.
class TCallScope {
 public:
  // Holds references to the renderer's own members, so the destructor resets the renderer itself.
  TCallScope(ICanvas*& canvas, ICanvas& callCanvas, THTMLTextParser*& parser, THTMLTextParser& callParser,
             THtmlNode*& currentNode, TRenderMode& mode)
      : canvas_(canvas), parser_(parser), currentNode_(currentNode), mode_(mode) {
    canvas_ = &callCanvas;
    parser_ = &callParser;
  }
  // Returning the mode to rmDraw also ends a calc-rect pass begun by DrawHtmlCalcRect.
  ~TCallScope() {
    canvas_ = nullptr;
    parser_ = nullptr;
    currentNode_ = nullptr;
    mode_ = TRenderMode::rmDraw;
  }
  // Not copyable, so the reset runs exactly once per call.
  TCallScope(const TCallScope&) = delete;
  TCallScope& operator=(const TCallScope&) = delete;

 private:
  ICanvas*& canvas_;
  THTMLTextParser*& parser_;
  THtmlNode*& currentNode_;
  TRenderMode& mode_;
};

}  // namespace

THTMLRender::THTMLRender(IPictureSource* pictures)
    : FPictures(pictures), FWordsWrapChars(DefaultWordWrapChars()) {
  // Links are drawn underlined unless a caller changes LinksFont.
  FLinksFont.AddStyles(fsUnderline);
  Clear();
}

THTMLRender::~THTMLRender() = default;

void THTMLRender::Clear() {
  FDrawRect = TRect{};
  FDrawCalcRect = TRect{};
  FCurrentNode = nullptr;
  FRenderLines.clear();
  FRoot = nullptr;
  FNodes.clear();
}

void THTMLRender::DrawHtml(ICanvas& canvas, std::u16string_view htmlText, const TRect& rect, uint32_t flags,
                           TOpacity opacity) {
  // Every call starts from an empty tree, so hit testing only ever sees the latest layout.
  Clear();
  FOpacity = opacity;
  FDrawRect = rect;
  // This return comes before the scope binds the canvas, so an empty text or rectangle leaves no
  // lines and no canvas.
  if (htmlText.empty() || FDrawRect.IsEmpty()) return;

  THTMLTextParser parser;
  parser.SetData(std::u16string(htmlText));
  // Declared after the parser, so it is destroyed first and FParser is nulled before the parser it
  // points to goes away.
  const TCallScope scope(FCanvas, canvas, FParser, parser, FCurrentNode, FMode);

  FWordWrap = (flags & dtWordBreak) != 0;
  // Any of the three ellipsis flags gives the same line-end ellipsis.
  FLineEllipsis = (flags & (dtPathEllipsis | dtEndEllipsis | dtWordEllipsis)) != 0
                      ? THtmlLineEllipsis::hleLineEndEllipsis
                      : THtmlLineEllipsis::hleNone;
  // dtRight wins over dtCenter; dtBottom below likewise wins over dtVCenter.
  FHorizontalAlign = (flags & dtRight) != 0    ? THorizontalAlign::haRigh
                     : (flags & dtCenter) != 0 ? THorizontalAlign::haCenter
                                               : THorizontalAlign::haLeft;
  FVerticalAlign = (flags & dtBottom) != 0    ? TVerticalAlign::vaBottom
                   : (flags & dtVCenter) != 0 ? TVerticalAlign::vaCenter
                                              : TVerticalAlign::vaTop;

  // The root takes the canvas's current font, colour and transparency as the defaults its children
  // inherit.
  FRoot = NewNode(TTagType::tagUnknow);
  FRoot->SetInherited(canvas.SelectedFont(), canvas.TextColor(), canvas.BackgroundTransparent());
  ParseContent(FRoot, 0);  // lays the text out as it goes
  FRoot->PrepareCanvas(canvas);

  // In calc-rect mode only the layout runs. When drawing, FDrawRect is first fitted to the
  // content, because DrawLines starts at its top-left corner.
  if (FMode == TRenderMode::rmDraw) {
    CalcContentRect(FDrawRect);
    DrawLines();
  }
}

void THTMLRender::DrawHtmlCalcRect(ICanvas& canvas, std::u16string_view htmlText, TRect& rect, uint32_t flags) {
  // An empty text collapses rect to width and height 0 at its top-left corner.
  if (htmlText.empty()) {
    Clear();
    rect.Right = rect.Left;
    rect.Bottom = rect.Top;
    return;
  }
  FMode = TRenderMode::rmCalcRect;
  DrawHtml(canvas, htmlText, rect, flags, kOpaque);
  CalcContentRect(rect);
  FDrawCalcRect = rect;
  FMode = TRenderMode::rmDraw;
}

THtmlNode* THTMLRender::DrawedFragmentAtPosition(TPoint position) const {
  for (const TRenderLine& line : FRenderLines) {
    for (const TRenderFragment& fragment : line.Fragments()) {
      // The first fragment in line order wins; fragments with an empty area are skipped.
      if (!fragment.Area.IsEmpty() && fragment.Area.Contains(position)) return fragment.Node;
    }
  }
  return nullptr;
}

}  // namespace vcl::html
