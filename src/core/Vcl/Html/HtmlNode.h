#pragma once
// The node tree of a markup text: one node per element, linked to its parent, siblings and
// children. The renderer owns every node; the links are plain pointers into its store.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Vcl/Canvas.h"
#include "Vcl/Font.h"
#include "Vcl/Html/HtmlTypes.h"
#include "Vcl/UITypes.h"

namespace vcl::html {

class THTMLRender;
struct TRenderFragment;

class THtmlNode {
 public:
  THtmlNode(THTMLRender* owner, TTagType tagType);
  virtual ~THtmlNode() = default;
  THtmlNode(const THtmlNode&) = delete;
  THtmlNode& operator=(const THtmlNode&) = delete;

  // The font the node's text is measured and drawn in: its own font when it has one, else the
  // inherited one.
  virtual const TFontDesc& Font() const;
  virtual bool IsSingleTag() const;
  // Applies a STYLE attribute's declarations.
  virtual void ParseStyle(std::u16string_view style);
  // A style key that no rule handles (does nothing here).
  virtual void ParseStyleItem(std::u16string_view key, std::u16string_view value);
  // Selects the node's font; while lines are drawn, also its text colour and background mode.
  virtual void PrepareCanvas(ICanvas& canvas);
  virtual TSize CalcSize(ICanvas& canvas, std::u16string_view text);
  // The size of text that measures extent, after the node's own width, height and padding.
  TSize FitSize(TSize extent) const;
  virtual void DrawFragment(ICanvas& canvas, TRenderFragment& fragment);
  virtual void SetAttribute(std::u16string_view name, std::u16string_view value);

  // The node's own font, created from the inherited font on first use.
  TFontDesc& InternalFont();
  bool HasInternalFont() const { return FFont.has_value(); }

  // Links child as the last child and passes on the font (see the body).
  void AppendChild(THtmlNode* child);
  // This node or the nearest ancestor of that type; null when there is none.
  THtmlNode* FilterFragment(TTagType type);

  const std::u16string& ID() const { return FID; }
  std::u16string_view Name() const { return FName; }
  TTagType ItemType() const { return FItemType; }
  TCursorId Cursor() const { return FCursor; }
  TNodeFloat Float() const { return FFloat; }
  THtmlFragmentPosition Position() const { return FPosition; }
  const TRect& Padding() const { return FPadding; }
  int32_t VerticalAlign() const { return FVerticalAlign; }
  int32_t MinWidth() const { return FWidth; }
  int32_t MinHeight() const { return FHeight; }
  TColor TextColor() const { return FTextColor; }
  bool Transparent() const { return FTransparent; }
  const TFontDesc& FontHandle() const { return FFontHandle; }
  int32_t FragmentsCount() const { return FFragmentsCount; }
  void CountFragment() { ++FFragmentsCount; }

  THtmlNode* Next() const { return FNext; }
  THtmlNode* Prev() const { return FPrev; }
  THtmlNode* Parent() const { return FParent; }
  THtmlNode* Items() const { return FItems; }
  THtmlNode* ItemLast() const { return FItemLast; }

  // Set by the renderer on its root from the canvas it draws on.
  void SetInherited(const TFontDesc& font, TColor textColor, bool transparent) {
    FFontHandle = font;
    FTextColor = textColor;
    FTransparent = transparent;
  }

 protected:
  TCursorId FCursor = crNone;
  std::u16string FID;
  std::optional<TFontDesc> FFont;
  THTMLRender* FOwner;
  TFontDesc FFontHandle;  // inherited from the root
  std::u16string_view FName;
  TTagType FItemType;
  THtmlNode* FNext = nullptr;
  THtmlNode* FPrev = nullptr;
  THtmlNode* FParent = nullptr;
  THtmlNode* FItems = nullptr;
  THtmlNode* FItemLast = nullptr;
  TColor FTextColor = 0;
  bool FTransparent = false;
  TNodeFloat FFloat = TNodeFloat::nfAuto;
  THtmlFragmentPosition FPosition = THtmlFragmentPosition::hfpInline;
  TRect FPadding;
  int32_t FFragmentsCount = 0;
  int32_t FVerticalAlign = 8;  // the DrawText vertical flag: 0 top, 4 centre, 8 bottom
  int32_t FHeight = 0;
  int32_t FWidth = 0;
};

// B, I and U: their own font with the style added.
class THtmlNodeStyled : public THtmlNode {
 public:
  THtmlNodeStyled(THTMLRender* owner, TTagType tagType, TFontStyle style);
};

class THtmlNodeB : public THtmlNodeStyled {
 public:
  explicit THtmlNodeB(THTMLRender* owner) : THtmlNodeStyled(owner, TTagType::tagB, fsBold) {}
};
class THtmlNodeI : public THtmlNodeStyled {
 public:
  explicit THtmlNodeI(THTMLRender* owner) : THtmlNodeStyled(owner, TTagType::tagI, fsItalic) {}
};
class THtmlNodeU : public THtmlNodeStyled {
 public:
  explicit THtmlNodeU(THTMLRender* owner) : THtmlNodeStyled(owner, TTagType::tagU, fsUnderline) {}
};

// A link: the links font, the hand cursor and the address.
class THtmlNodeA : public THtmlNode {
 public:
  explicit THtmlNodeA(THTMLRender* owner);
  void SetAttribute(std::u16string_view name, std::u16string_view value) override;
  const std::u16string& Href() const { return FHref; }

 private:
  std::u16string FHref;
};

// An inline picture from the program's resources.
class THtmlNodeIMG : public THtmlNode {
 public:
  explicit THtmlNodeIMG(THTMLRender* owner);
  TSize CalcSize(ICanvas& canvas, std::u16string_view text) override;
  void DrawFragment(ICanvas& canvas, TRenderFragment& fragment) override;
  void SetAttribute(std::u16string_view name, std::u16string_view value) override;
  // Null until a RESOURCEID is given.
  const IPicture* Picture() const { return FPicture.get(); }

 private:
  TSize PictureSize() const { return FPicture ? FPicture->Size() : TSize{}; }
  std::unique_ptr<IPicture> FPicture;
};

// The node class of a tag type (the tag table's classes).
std::unique_ptr<THtmlNode> CreateHtmlNode(THTMLRender* owner, TTagType tagType);

}  // namespace vcl::html
