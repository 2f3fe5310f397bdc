#pragma once
// THTMLRender: parses a markup text into a node tree, lays it out into lines of fragments inside
// a rectangle (word wrap, end-of-line dots, left floats, padding, alignment), draws the fragments
// on a canvas, fits a rectangle to the content, and tells which node lies under a point.
//
// Markup: FONT, SPAN, B, I, U, BR, IMG and A elements with the attributes ID, STYLE, WIDTH,
// HEIGHT, HREF (A) and RESOURCEID (IMG). Anything else is shown as text; nothing is an error.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Project/System/TextParser.h"
#include "Vcl/Canvas.h"
#include "Vcl/Font.h"
#include "Vcl/Html/HtmlNode.h"
#include "Vcl/Html/HtmlTypes.h"
#include "Vcl/Html/RenderLine.h"
#include "Vcl/UITypes.h"

namespace vcl::html {

// The markup's tokenizer: the shared text cursor as it is.
class THTMLTextParser : public project::system::TTextParser {};

// Elements nested deeper than this are shown as text, so no input can exhaust the stack.
constexpr int32_t kMaxHtmlNestingDepth = 64;

class THTMLRender {
 public:
  // Pictures of IMG elements come from pictures (not owned; null = every picture is empty).
  explicit THTMLRender(IPictureSource* pictures = nullptr);
  ~THTMLRender();
  THTMLRender(const THTMLRender&) = delete;
  THTMLRender& operator=(const THTMLRender&) = delete;

  // Drops the tree and the lines of the last call.
  void Clear();
  // Lays the text out in rect (flags: DrawText's dt* flags; word break, ellipsis, alignment) and
  // draws it. The tree and the lines stay for hit testing until the next call.
  void DrawHtml(ICanvas& canvas, std::u16string_view htmlText, const TRect& rect, uint32_t flags, TOpacity opacity);
  // Lays the text out without drawing and fits rect to the content (width and height 0 at the
  // same corner for an empty text).
  void DrawHtmlCalcRect(ICanvas& canvas, std::u16string_view htmlText, TRect& rect, uint32_t flags);
  // The node of the first drawn fragment whose area holds the point; null when none.
  THtmlNode* DrawedFragmentAtPosition(TPoint position) const;

  int32_t LineSpace() const { return FLineSpace; }
  void SetLineSpace(int32_t value) { FLineSpace = value; }
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value) { FTransparent = value; }
  const TFontDesc& LinksFont() const { return FLinksFont; }
  TFontDesc& LinksFont() { return FLinksFont; }
  THtmlWordWrapLargeWords WordWrapLargeWords() const { return FWordWrapLargeWords; }
  void SetWordWrapLargeWords(THtmlWordWrapLargeWords value) { FWordWrapLargeWords = value; }
  const project::system::TSysCharSet& WordsWrapChars() const { return FWordsWrapChars; }
  void SetWordsWrapChars(const project::system::TSysCharSet& chars) { FWordsWrapChars = chars; }

  // What the nodes ask of their renderer.
  THtmlNode* Root() const { return FRoot; }
  TRenderMode Mode() const { return FMode; }
  TOpacity Opacity() const { return FOpacity; }
  IPictureSource* Pictures() const { return FPictures; }
  // The lines of the last layout (for tests and callers that inspect the layout).
  const std::vector<TRenderLine>& Lines() const { return FRenderLines; }

 private:
  // Parsing (HtmlParse.cpp).
  THtmlNode* NewNode(TTagType tagType);
  void ParseContent(THtmlNode* node, int32_t depth);
  void ParseAttributes(THtmlNode* node);
  void FlushText(std::u16string& buffer, THtmlNode* node, bool lineBreak, bool last);
  std::u16string Source(int32_t fromPosition) const;

  // Layout (HtmlLayout.cpp).
  bool AddText(std::u16string& text, THtmlNode* node, bool lineBreak, bool last);
  TRenderLine& CurrentLine();
  TRenderLine& NewLine();
  void PushFragment(THtmlNode* node, std::u16string fragmentText, TSize size, bool last, bool textEnded);
  void TruncateLine(THtmlNode* node, std::u16string_view text, size_t fitted, TSize size, bool last);
  void BreakLine();
  TSize RememberedSize(size_t count) const;
  // Measures a whole run's characters as one line, once (FCharEnds, FCharHeight) ...
  void MeasureChars(std::u16string_view text);
  // ... gives the extent of its character at index ...
  TSize CharExtent(size_t index) const;
  // ... where the part of it still to place starts.
  static size_t Offset(std::u16string_view text, std::u16string_view rest);

  // Fitting and drawing (HtmlDraw.cpp).
  void CalcContentRect(TRect& rect) const;
  void DrawLines();

  IPictureSource* FPictures;
  ICanvas* FCanvas = nullptr;  // only during a call
  int32_t FLineSpace = 0;
  bool FWordWrap = false;
  TVerticalAlign FVerticalAlign = TVerticalAlign::vaTop;
  THorizontalAlign FHorizontalAlign = THorizontalAlign::haLeft;
  bool FTransparent = true;
  THTMLTextParser* FParser = nullptr;  // only during a call
  THtmlNode* FRoot = nullptr;
  std::vector<std::unique_ptr<THtmlNode>> FNodes;  // every node of the tree; FRoot is the first
  project::system::TSysCharSet FWordsWrapChars;
  TRenderMode FMode = TRenderMode::rmDraw;
  THtmlLineEllipsis FLineEllipsis = THtmlLineEllipsis::hleLineEndEllipsis;
  TFontDesc FLinksFont;
  THtmlWordWrapLargeWords FWordWrapLargeWords = THtmlWordWrapLargeWords::hwwlBreakDirect;
  TOpacity FOpacity = kOpaque;
  TRect FDrawRect;
  TRect FDrawCalcRect;
  THtmlNode* FCurrentNode = nullptr;
  std::vector<TRenderLine> FRenderLines;
  std::vector<TSize> FCharSizes;  // per-character sizes of the run being laid out
  std::vector<int32_t> FCharEnds;  // where each character of the run ends, from its start
  int32_t FCharHeight = 0;
};

}  // namespace vcl::html
