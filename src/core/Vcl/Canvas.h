#pragma once
// The drawing interface of the UI core. Everything the core draws (HTML labels, controls) goes
// through ICanvas; the Win32 layer implements it over a device context with GDI and GDI+, and
// the native tests over a recording canvas with fixed metrics.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "Vcl/Font.h"
#include "Vcl/UITypes.h"

// A platform header included before this one may have made DrawText a macro (windows.h maps it to
// DrawTextW); the interface's member keeps its own name in every translation unit.
#ifdef DrawText
#undef DrawText
#endif

namespace vcl {

// DrawText flags, with the values of the Win32 DT_* flags (the Win32 layer passes them through).
// Named apart from the Windows macros so that both can be in scope.
constexpr uint32_t dtTop = 0x0;
constexpr uint32_t dtLeft = 0x0;
constexpr uint32_t dtCenter = 0x1;
constexpr uint32_t dtRight = 0x2;
constexpr uint32_t dtVCenter = 0x4;
constexpr uint32_t dtBottom = 0x8;
constexpr uint32_t dtWordBreak = 0x10;
constexpr uint32_t dtSingleLine = 0x20;
constexpr uint32_t dtNoClip = 0x100;
constexpr uint32_t dtCalcRect = 0x400;
constexpr uint32_t dtNoPrefix = 0x800;
constexpr uint32_t dtPathEllipsis = 0x4000;
constexpr uint32_t dtEndEllipsis = 0x8000;
constexpr uint32_t dtWordEllipsis = 0x40000;

// Opacity of a drawing operation: 0 transparent .. 255 opaque.
using TOpacity = uint8_t;
constexpr TOpacity kOpaque = 255;

// A decoded picture (on Windows a GDI+ image; an animated one draws its current frame).
class IPicture {
 public:
  virtual ~IPicture() = default;
  // Width and height in pixels; (0, 0) for an empty picture (absent or undecodable).
  virtual TSize Size() const = 0;
  bool IsEmpty() const {
    const TSize s = Size();
    return s.cx <= 0 || s.cy <= 0;
  }
  TRect Bounds() const { return TRect{0, 0, Size().cx, Size().cy}; }
  // The platform's own object behind this picture (the Win32 bitmap), so that the platform's
  // canvas can draw it; null for a picture of another kind, which such a canvas does not draw.
  virtual void* PlatformPicture() const { return nullptr; }
};

// Pictures by resource name (on Windows: the executable's image resources).
class IPictureSource {
 public:
  virtual ~IPictureSource() = default;
  // The picture of that name; an empty picture (never null) when there is none.
  virtual std::unique_ptr<IPicture> LoadPicture(std::u16string_view resourceId) = 0;
};

class ICanvas {
 public:
  virtual ~ICanvas() = default;

  // The font text is measured and drawn in. Only the glyph fields select the face; the
  // description's colours are kept with it but do not change the canvas's colours.
  virtual const TFontDesc& SelectedFont() const = 0;
  virtual void SelectFont(const TFontDesc& font) = 0;

  virtual TColor TextColor() const = 0;
  virtual void SetTextColor(TColor color) = 0;
  // Returns the previous background colour.
  virtual TColor SetBackgroundColor(TColor color) = 0;
  virtual bool BackgroundTransparent() const = 0;
  virtual void SetBackgroundTransparent(bool transparent) = 0;

  // Size of one line of text in the selected font (GetTextExtentPoint32W); (0, 0) for no text.
  virtual TSize TextExtent(std::u16string_view text) = 0;
  // Where each character of a line of text ends, from the line's start (ends[i] covers the
  // characters 0..i), and the line's height. Measuring the run as a whole keeps a scaled canvas
  // from rounding every character up; this default adds the characters' own extents.
  virtual int32_t TextCharEnds(std::u16string_view text, std::vector<int32_t>& ends) {
    ends.clear();
    int32_t end = 0, height = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      const TSize size = TextExtent(text.substr(i, 1));
      end += size.cx;
      height = std::max(height, size.cy);
      ends.push_back(end);
    }
    return height;
  }
  // DrawTextW with these dt* flags and a constant opacity; with dtCalcRect nothing is drawn and
  // rect is fitted to the text instead. Returns the height of the text.
  virtual int32_t DrawText(std::u16string_view text, TRect& rect, TOpacity opacity, uint32_t flags) = 0;

  virtual void FillRect(const TRect& rect, TColor color) = 0;

  // The whole picture at its natural size with its top-left corner at the point.
  virtual void DrawPicture(const IPicture& picture, TPoint at, TOpacity opacity) = 0;
  // The source part of the picture stretched into dest.
  virtual void DrawPictureStretched(const IPicture& picture, const TRect& dest, TOpacity opacity,
                                    const TRect& source) = 0;
  // Nine-slice: corners of border × border unscaled, edges stretched along their length, centre
  // stretched both ways; a plain stretch when the border does not fit both rectangles.
  virtual void DrawPictureNineSlice(const IPicture& picture, const TRect& dest, TOpacity opacity, int32_t border,
                                    const TRect& source) = 0;

  // Selects the font and, when the font has a colour, makes it the text colour (TCanvas.SetFont).
  void SetFont(const TFontDesc& font) {
    SelectFont(font);
    if (font.Color >= 0) SetTextColor(font.Color);
  }
  int32_t DrawTextCalcRect(std::u16string_view text, TRect& rect, uint32_t flags) {
    return DrawText(text, rect, kOpaque, flags | dtCalcRect);
  }
  // The whole picture stretched into dest.
  void DrawStretch(const IPicture& picture, const TRect& dest, TOpacity opacity) {
    DrawPictureStretched(picture, dest, opacity, picture.Bounds());
  }
};

}  // namespace vcl
