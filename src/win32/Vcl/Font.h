#pragma once
// TFont: a font described by the core's TFontDesc whose Windows handle is made on first use and
// kept until a glyph field changes. Heights are 96-DPI pixels; the handle is made at the font's
// DPI scale, so text is drawn at device resolution.
#include <windows.h>

#include <memory>

#include "Dpi.h"
#include "GdiObject.h"
#include "Utils/Callback.h"
#include "Vcl/Font.h"

namespace vcl::win {

class TCanvas;

class TFont {
 public:
  // The theme's defaults: height -14, the embedded face, ClearType, no colour.
  explicit TFont(TDpiScale scale = TDpiScale::System());
  explicit TFont(const TFontDesc& desc, TDpiScale scale = TDpiScale::System());
  TFont(const TFont&) = delete;
  TFont& operator=(const TFont&) = delete;

  // The description of an existing font (its LOGFONTW read back); the handle is not taken over.
  static TFontDesc DescFromFont(HFONT font, TDpiScale scale = TDpiScale::System());
  // A font of that description (the theme's defaults when the handle describes nothing); it makes
  // a handle of its own.
  static std::unique_ptr<TFont> CreateFromFont(HFONT font, TDpiScale scale = TDpiScale::System()) {
    return std::make_unique<TFont>(DescFromFont(font, scale), scale);
  }
  // The LOGFONTW a description gives at a DPI scale.
  static LOGFONTW MakeLogFont(const TFontDesc& desc, TDpiScale scale);

  const TFontDesc& Desc() const { return FDesc; }
  // Takes every field; the handle is dropped when a glyph field differs.
  void SetDesc(const TFontDesc& desc);

  void SetHeight(int32_t height);
  void SetStyles(TFontStyles styles);
  void SetName(std::u16string name);
  void SetCharset(uint8_t charset);
  void SetPitch(TFontPitch pitch);
  void SetQuality(TFontQuality quality);
  void SetOrientation(int32_t orientation);
  void SetColor(TColor color) { FDesc.Color = color; }
  void SetBackgroundColor(TColor color) { FDesc.BackgroundColor = color; }

  TDpiScale DpiScale() const { return FScale; }
  void SetDpiScale(TDpiScale scale);

  // The font's handle, made on first use (OnChange follows). Null only when the system cannot
  // make a font at all.
  HFONT Handle();

  // Copies the whole description, colours included (AssignTo a font).
  void Assign(const TFont& source) { SetDesc(source.FDesc); }
  // Gives the canvas this font's text colour when it has one (AssignTo a canvas).
  void AssignTo(TCanvas& canvas) const;

  // Called with the font when its handle has been made.
  util::TCallback<void(TFont&)> OnChange;

 private:
  template <typename Value>
  void SetGlyphField(Value TFontDesc::*field, Value value);

  TFontDesc FDesc;
  TDpiScale FScale;
  UniqueHFont FHandle;
};

// Whether two descriptions give the same Windows font (colours aside).
bool SameGlyphs(const TFontDesc& a, const TFontDesc& b);

}  // namespace vcl::win
