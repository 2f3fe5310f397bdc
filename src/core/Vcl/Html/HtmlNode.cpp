/*
 * Gives each markup element its behaviour: it inherits the root's font and colours, links into its
 * parent's child list, reads STYLE and size attributes, measures runs of its text and draws the
 * fragments the layout assigns to it. A node keeps two fonts: FFontHandle, the inherited
 * description, and FFont, its own copy, made only when a style or tag changes the font. Font()
 * picks the own one when present, so PrepareCanvas, CalcSize and DrawFragment all measure and draw
 * in the same font. CreateHtmlNode picks the subclass for a tag type.
 */
#include "Vcl/Html/HtmlNode.h"

#include <algorithm>

#include "Project/System/Utils.h"
#include "Vcl/Html/Graphics.h"
#include "Vcl/Html/HtmlStyle.h"
#include "Vcl/Html/RenderLine.h"

namespace vcl::html {

namespace {

// A font made from the inherited font description alone, as a font read back from a handle.
TFontDesc FontFromHandle(const TFontDesc& handle) {
  // The font description is copied, but both colours are set to clNone, so an own font starts with
  // no text or background colour of its own.
  TFontDesc font = handle;
  font.Color = clNone;
  font.BackgroundColor = clNone;
  return font;
}

// Names are matched exactly, and ParseStyle passes them lowercased. An unknown name returns false
// and leaves cursor unchanged.
bool CursorByName(std::u16string_view name, TCursorId& cursor) {
  struct Named {
    std::u16string_view name;
    TCursorId id;
  };
  static constexpr Named kCursors[] = {{u"pointer", crHand}, {u"hand", crHand},   {u"default", crNone},
                                       {u"help", crHelp},    {u"cross", crCross}, {u"wait", crWait},
                                       {u"arrow", crArrow}};
  for (const Named& named : kCursors) {
    if (named.name == name) {
      cursor = named.id;
      return true;
    }
  }
  return false;
}

}  // namespace

THtmlNode::THtmlNode(THTMLRender* owner, TTagType tagType)
    : FOwner(owner), FName(HtmlTagName(tagType)), FItemType(tagType) {
  // Only when the owner already has a root are the root's font, text colour and the owner's
  // transparency copied; otherwise the member defaults stay.
  if (const THtmlNode* root = owner->Root(); root != nullptr) {
    FFontHandle = root->FFontHandle;
    FTextColor = root->FTextColor;
    FTransparent = owner->Transparent();
  }
}

const TFontDesc& THtmlNode::Font() const { return FFont ? *FFont : FFontHandle; }

// BR and IMG have no content, so the parser lays them out as a single empty run.
bool THtmlNode::IsSingleTag() const { return FItemType == TTagType::tagBR || FItemType == TTagType::tagImg; }

TFontDesc& THtmlNode::InternalFont() {
  // Once created, the own font no longer follows later changes to FFontHandle.
  if (!FFont) FFont = FontFromHandle(FFontHandle);
  return *FFont;
}

// The child goes at the tail of a doubly linked sibling list; FItems marks the head and FItemLast
// the tail.
void THtmlNode::AppendChild(THtmlNode* child) {
  child->FParent = this;
  child->FPrev = FItemLast;
  child->FNext = nullptr;
  if (FItemLast != nullptr) {
    FItemLast->FNext = child;
  } else {
    FItems = child;
  }
  FItemLast = child;
  child->FFontHandle = FFontHandle;
  // The parent's own font replaces whatever font the child's constructor prepared.
  if (FFont) child->InternalFont() = *FFont;
}

THtmlNode* THtmlNode::FilterFragment(TTagType type) {
  // The walk starts at this node itself, so a node of the given type returns itself.
  for (THtmlNode* node = this; node != nullptr; node = node->FParent) {
    if (node->FItemType == type) return node;
  }
  return nullptr;
}

void THtmlNode::ParseStyle(std::u16string_view style) {
  std::u16string text(style);
  // Line breaks become spaces, so a declaration split across lines is read as one.
  std::replace_if(text.begin(), text.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
  std::u16string_view rest = TrimText(text);
  // Declarations are split on ';' when the text holds one, else on ','. For example,
  // "color:#FF0000, padding:2" yields two declarations.
  const char16_t separator = rest.find(u';') != std::u16string_view::npos ? u';' : u',';

  while (!rest.empty()) {
    const size_t end = rest.find(separator);
    const std::u16string_view declaration = TrimText(rest.substr(0, end));
    rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end + 1);

    const size_t colon = declaration.find(u':');
    // Keys are uppercased and the value is trimmed. A declaration without ':' gets an empty value,
    // and one with an empty key is skipped.
    const std::u16string key = project::utils::AsciiUpper(TrimText(declaration.substr(0, colon)));
    const std::u16string_view value =
        colon == std::u16string_view::npos ? std::u16string_view() : TrimText(declaration.substr(colon + 1));
    if (key.empty()) continue;
    const std::u16string lower = AsciiLower(value);

    // A COLOR value that ParseColor rejects goes to ParseStyleItem like an unknown key.
    if (key == u"COLOR") {
      TColor color = 0;
      if (ParseColor(value, color)) {
        InternalFont().Color = color;
      } else {
        ParseStyleItem(key, value);
      }
    } else if (key == u"FONT-STYLE") {
      ParseFontStyle(value, InternalFont());
    } else if (key == u"FONT-NAME") {
      if (!value.empty()) InternalFont().Name = std::u16string(value);
    } else if (key == u"FONT-HEIGHT") {
      InternalFont().Height = StyleInteger(value);
    } else if (key == u"FLOAT") {
      // Any value other than "left" or "default" gives nfAuto.
      FFloat = lower == u"left" ? TNodeFloat::nfLeft : lower == u"default" ? TNodeFloat::nfDefault : TNodeFloat::nfAuto;
    } else if (key == u"PADDING-LEFT") {
      FPadding.Left = StyleInteger(value);
    } else if (key == u"PADDING-RIGHT") {
      FPadding.Right = StyleInteger(value);
    } else if (key == u"PADDING-TOP") {
      FPadding.Top = StyleInteger(value);
    } else if (key == u"PADDING-BOTTOM") {
      FPadding.Bottom = StyleInteger(value);
    } else if (key == u"PADDING") {
      FPadding = ParsePadding(value);
    } else if (key == u"POSITION") {
      FPosition = lower == u"relative" ? THtmlFragmentPosition::hfpRelative : THtmlFragmentPosition::hfpInline;
    } else if (key == u"CURSOR") {
      CursorByName(lower, FCursor);
    } else if (key == u"VERTICAL-ALIGN") {
      // Values other than "top" and "center" give 8, the bottom flag.
      FVerticalAlign = lower == u"top" ? 0 : lower == u"center" ? 4 : 8;
    } else if (key == u"BGCOLOR") {
      TColor color = 0;
      // "transparent" clears the background of an existing own font without creating one; a colour
      // creates the own font.
      if (lower == u"transparent") {
        FTransparent = true;
        if (FFont) FFont->BackgroundColor = clNone;
      } else if (ParseColor(lower, color)) {
        FTransparent = false;
        InternalFont().BackgroundColor = color;
      }
    } else {
      ParseStyleItem(key, value);
    }
  }
}

void THtmlNode::ParseStyleItem(std::u16string_view, std::u16string_view) {}

void THtmlNode::PrepareCanvas(ICanvas& canvas) {
  const TFontDesc& font = Font();
  // The font is reselected only when it differs from the one already selected.
  if (!(font == canvas.SelectedFont())) canvas.SelectFont(font);
  // Measuring needs only the font; colour and background mode are set only while lines are drawn.
  if (FOwner->Mode() != TRenderMode::rmDrawLines) return;
  canvas.SetTextColor(FFont && FFont->Color >= 0 ? FFont->Color : FTextColor);
  canvas.SetBackgroundTransparent(FTransparent);
}

TSize THtmlNode::CalcSize(ICanvas& canvas, std::u16string_view text) {
  // Empty text measures as zero, so a run without text still gets the node's width, height and
  // padding.
  return FitSize(text.empty() ? TSize{} : canvas.TextExtent(text));
}

// Example: an extent of 30x12, WIDTH 50 and a padding of 2 left and 3 right give a width of 55. A
// relative node adds no padding, because DrawFragment shifts its box instead. Negative sums are
// clamped to 0.
TSize THtmlNode::FitSize(TSize extent) const {
  TSize size = extent;
  size.cx = std::max(size.cx, FWidth);
  size.cy = std::max(size.cy, FHeight);
  if (FPosition != THtmlFragmentPosition::hfpRelative) {
    size.cx += FPadding.Left + FPadding.Right;
    size.cy += FPadding.Top + FPadding.Bottom;
  }
  size.cx = std::max(size.cx, 0);
  size.cy = std::max(size.cy, 0);
  return size;
}

void THtmlNode::DrawFragment(ICanvas& canvas, TRenderFragment& fragment) {
  const bool ownBackground = FFont && FFont->BackgroundColor >= 0;
  // The previous background colour is kept so it can be restored after drawing.
  const TColor previousBackground = ownBackground ? canvas.SetBackgroundColor(FFont->BackgroundColor) : 0;
  if (!fragment.Text.empty() && !fragment.Area.IsEmpty()) {
    TRect& area = fragment.Area;
    area.Left += FPadding.Left;
    area.Top += FPadding.Top;
    // Inline nodes inset only the left and top edges; a relative node also moves the right and
    // bottom edges, so its box keeps its size.
    if (FPosition == THtmlFragmentPosition::hfpRelative) {  // the whole box moves
      area.Right += FPadding.Left;
      area.Bottom += FPadding.Top;
    }
    TRect drawRect = area;
    canvas.DrawText(fragment.Text, drawRect, FOwner->Opacity(),
                    static_cast<uint32_t>(FVerticalAlign) | dtSingleLine | dtNoPrefix);
  }
  if (ownBackground) canvas.SetBackgroundColor(previousBackground);
}

void THtmlNode::SetAttribute(std::u16string_view name, std::u16string_view value) {
  // Names are compared uppercase as given; any other attribute is ignored.
  if (name == u"ID") {
    FID = std::u16string(value);
  } else if (name == u"STYLE") {
    ParseStyle(value);
  } else if (name == u"WIDTH") {
    FWidth = StyleInteger(value);
  } else if (name == u"HEIGHT") {
    FHeight = StyleInteger(value);
  }
}

THtmlNodeStyled::THtmlNodeStyled(THTMLRender* owner, TTagType tagType, TFontStyle style)
    : THtmlNode(owner, tagType) {
  // The own font is created from the inherited one and gets this tag's style.
  InternalFont().AddStyles(style);
}

THtmlNodeA::THtmlNodeA(THTMLRender* owner) : THtmlNode(owner, TTagType::tagA) {
  FCursor = crHand;
  // The owner's links font becomes the node's own font in place of any inherited one.
  FFont = owner->LinksFont();
}

void THtmlNodeA::SetAttribute(std::u16string_view name, std::u16string_view value) {
  if (name == u"HREF") {
    FHref = std::u16string(value);
  } else {
    THtmlNode::SetAttribute(name, value);
  }
}

THtmlNodeIMG::THtmlNodeIMG(THTMLRender* owner) : THtmlNode(owner, TTagType::tagImg) {}

// Example: with no WIDTH, a 16x16 picture and a padding of 2 on each side, the width is 4 + 16 =
// 20. A WIDTH or HEIGHT of at least 1 replaces the picture's size in that dimension.
TSize THtmlNodeIMG::CalcSize(ICanvas& canvas, std::u16string_view) {
  TSize size = THtmlNode::CalcSize(canvas, {});
  if (FHeight < 1 || FWidth < 1) {
    const TSize picture = PictureSize();
    if (FHeight < 1) size.cy += picture.cy;
    if (FWidth < 1) size.cx += picture.cx;
  }
  return size;
}

void THtmlNodeIMG::DrawFragment(ICanvas& canvas, TRenderFragment& fragment) {
  const TSize picture = PictureSize();
  TRect r = fragment.Area;
  const TRect& area = fragment.Area;
  // The picture is moved only when the area is taller than it. Centred: with an area top of 0 and
  // height 20 and a picture 10 high, it spans 5 to 15. Bottom aligned, it sits on the area's
  // bottom; top aligned, the area stays as it is.
  if (area.Height() > picture.cy) {
    if (FVerticalAlign == 4) {
      r.Top = area.Top + area.Height() / 2 - picture.cy / 2;
      r.Bottom = r.Top + picture.cy;
    } else if (FVerticalAlign == 8) {
      r.Top = area.Bottom - picture.cy;
    }
  }
  r.Right -= FPadding.Right;
  r.Left += FPadding.Left;
  if (FPicture && !FPicture->IsEmpty()) canvas.DrawStretch(*FPicture, r, kOpaque);
}

void THtmlNodeIMG::SetAttribute(std::u16string_view name, std::u16string_view value) {
  if (name == u"RESOURCEID") {
    IPictureSource* pictures = FOwner->Pictures();
    // Without a picture source, the picture is reset to null, and CalcSize then adds a size of 0.
    FPicture = pictures != nullptr ? pictures->LoadPicture(value) : nullptr;
  } else {
    THtmlNode::SetAttribute(name, value);
  }
}

std::unique_ptr<THtmlNode> CreateHtmlNode(THTMLRender* owner, TTagType tagType) {
  switch (tagType) {
    case TTagType::tagB:
      return std::make_unique<THtmlNodeB>(owner);
    case TTagType::tagI:
      return std::make_unique<THtmlNodeI>(owner);
    case TTagType::tagU:
      return std::make_unique<THtmlNodeU>(owner);
    case TTagType::tagA:
      return std::make_unique<THtmlNodeA>(owner);
    case TTagType::tagImg:
      return std::make_unique<THtmlNodeIMG>(owner);
    default:
      return std::make_unique<THtmlNode>(owner, tagType);
  }
}

}  // namespace vcl::html
