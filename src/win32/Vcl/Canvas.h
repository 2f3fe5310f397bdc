#pragma once
// TCanvas: the core's drawing interface over a Windows device context, with GDI for text and
// fills, GDI+ for pictures and AlphaBlend for text of constant opacity. Coordinates, sizes and font
// heights given to it are 96-DPI pixels; it draws at device resolution through its DPI scale.
// While the canvas holds a DC it may change the DC's selected objects and colours; it puts them
// back when it lets the DC go.
#include <windows.h>

#include <memory>
#include <vector>

#include "Dpi.h"
#include "Font.h"
#include "Vcl/Canvas.h"

namespace vcl::win {

// GetSysColor for negative colours.
class TWin32SystemColors final : public ISystemColors {
 public:
  TColor SysColor(int32_t index) const override;
};
// The COLORREF to paint with (a negative colour names a system colour by its low byte).
COLORREF PaintColor(TColor color);

class TCanvas : public ICanvas {
 public:
  // A canvas over a device context it does not own.
  explicit TCanvas(HDC dc, TDpiScale scale = TDpiScale::System());
  ~TCanvas() override;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // The DC (a descendant may make it on first use); null when there is none.
  HDC Handle() { return GetHandle(); }
  // Lets the current DC go (deleting it when owned) and takes this one.
  void SetHandle(HDC dc, bool own);
  TDpiScale DpiScale() const { return FScale; }

  // ICanvas
  const TFontDesc& SelectedFont() const override { return FFontDesc; }
  void SelectFont(const TFontDesc& font) override;
  TColor TextColor() const override { return FTextColor; }
  void SetTextColor(TColor color) override;
  TColor SetBackgroundColor(TColor color) override;
  bool BackgroundTransparent() const override { return FTransparent; }
  void SetBackgroundTransparent(bool transparent) override;
  TSize TextExtent(std::u16string_view text) override;
  int32_t TextCharEnds(std::u16string_view text, std::vector<int32_t>& ends) override;
  int32_t DrawText(std::u16string_view text, TRect& rect, TOpacity opacity, uint32_t flags) override;
  void FillRect(const TRect& rect, TColor color) override;
  void DrawPicture(const IPicture& picture, TPoint at, TOpacity opacity) override;
  void DrawPictureStretched(const IPicture& picture, const TRect& dest, TOpacity opacity,
                            const TRect& source) override;
  void DrawPictureNineSlice(const IPicture& picture, const TRect& dest, TOpacity opacity, int32_t border,
                            const TRect& source) override;

  using ICanvas::SetFont;
  // Selects the font's description and, when it has a colour, takes it as the text colour.
  void SetFont(const TFont& font) { SetFont(font.Desc()); }
  // The Windows font in use for text.
  HFONT SelectedFontHandle();
  TColor BackgroundColor() const { return FBackgroundColor; }

  // The outline of a rectangle with a pen of this style (PS_SOLID, ...), width and colour; the
  // inside is left as it is.
  void Rectangle(const TRect& rect, TColor color, int penStyle, int32_t penWidth);

 protected:
  // A canvas whose DC a descendant makes on first use.
  explicit TCanvas(TDpiScale scale);
  virtual HDC GetHandle() { return FHandle; }
  // Gives the DC the canvas's colours and background mode (SetHandle does).
  void ApplyState();

 private:
  void Release();
  // The handle of the selected font, made and selected into the DC when first needed.
  HFONT RealizeFont(HDC dc);
  void DrawAlphaText(HDC dc, std::u16string_view text, RECT r, TOpacity opacity, uint32_t flags);

  HDC FHandle = nullptr;
  bool FOwnHandle = false;
  int FSavedState = 0;
  TDpiScale FScale;
  TFontDesc FFontDesc;
  TColor FTextColor = clBlack;
  TColor FBackgroundColor = clWhite;
  bool FTransparent = false;
  // Fonts made for this canvas, by description; the selected one is FSelected.
  std::vector<std::unique_ptr<TFont>> FFonts;
  TFont* FSelected = nullptr;
};

}  // namespace vcl::win
