/*
 * Turns a TFontDesc into a GDI font and back, and keeps TFont's handle until it is needed again.
 * Each setter that affects glyphs compares the new value first and drops the handle only on a real
 * change. Handle() then rebuilds the handle through MakeLogFont at the current DPI scale and fires
 * OnChange. Colours live in the description but never touch the handle; AssignTo passes only the
 * text colour on to a canvas.
 */
#include "Font.h"

#include <algorithm>

#include "Canvas.h"

namespace vcl::win {

namespace {

// Empty, or "default" in any letter case, picks the theme face. Only A–Z are folded to lower case
// before comparing, so "DEFAULT" matches and any other seven-character name fails at its first
// differing character.
bool IsDefaultFace(const std::u16string& name) {
  static constexpr char16_t kDefault[] = u"default";
  if (name.empty()) return true;
  if (name.size() != 7) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    char16_t c = name[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != kDefault[i]) return false;
  }
  return true;
}

}  // namespace

// Every field MakeLogFont reads is compared, plus Weight. Color and BackgroundColor are left out,
// so a colour change keeps the existing handle.
bool SameGlyphs(const TFontDesc& a, const TFontDesc& b) {
  return a.Height == b.Height && a.Weight == b.Weight && a.Italic == b.Italic && a.Underline == b.Underline &&
         a.StrikeOut == b.StrikeOut && a.Name == b.Name && a.Charset == b.Charset && a.Pitch == b.Pitch &&
         a.Quality == b.Quality && a.Orientation == b.Orientation;
}

TFont::TFont(TDpiScale scale) : FScale(scale) {}

TFont::TFont(const TFontDesc& desc, TDpiScale scale) : FDesc(desc), FScale(scale) {}

LOGFONTW TFont::MakeLogFont(const TFontDesc& desc, TDpiScale scale) {
  LOGFONTW lf{};
  // The 96-DPI height becomes device pixels. A zero width lets GDI pick the width that matches the
  // height.
  lf.lfHeight = scale.Scale(desc.Height);
  lf.lfWidth = 0;
  // Escapement and orientation take the same value, so the baseline and the glyphs turn together.
  lf.lfEscapement = lf.lfOrientation = desc.Orientation;
  // Only Bold() decides the weight, so any Weight in the description gives either FW_NORMAL or
  // FW_BOLD.
  lf.lfWeight = desc.Bold() ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = desc.Italic;
  lf.lfUnderline = desc.Underline;
  lf.lfStrikeOut = desc.StrikeOut;
  lf.lfCharSet = desc.Charset;
  // Rotated text asks for TrueType output only, because GDI cannot rotate raster fonts.
  lf.lfOutPrecision = desc.Orientation != 0 ? OUT_TT_ONLY_PRECIS : OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  // The enum's numbers are passed on as GDI quality values unchanged; DescFromFont reads them back
  // the same way.
  lf.lfQuality = static_cast<BYTE>(desc.Quality);
  lf.lfPitchAndFamily = desc.Pitch == TFontPitch::fpVariable ? VARIABLE_PITCH
                        : desc.Pitch == TFontPitch::fpFixed  ? FIXED_PITCH
                                                             : DEFAULT_PITCH;
  const std::u16string_view face = IsDefaultFace(desc.Name) ? stub::ThemeFontName : std::u16string_view(desc.Name);
  // LF_FACESIZE includes the terminating null.
  const size_t n = std::min<size_t>(face.size(), LF_FACESIZE - 1);
  // The face is written as UTF-16 units into the WCHAR array. A 40-character name keeps its first
  // LF_FACESIZE − 1 units.
  std::copy_n(face.data(), n, reinterpret_cast<char16_t*>(lf.lfFaceName));
  lf.lfFaceName[n] = L'\0';
  return lf;
}

TFontDesc TFont::DescFromFont(HFONT font, TDpiScale scale) {
  TFontDesc desc;
  LOGFONTW lf{};
  // A null handle, or one GetObjectW cannot read, gives a default-constructed description.
  if (!font || GetObjectW(font, sizeof lf, &lf) == 0) return desc;
  desc.Height = scale.Unscale(lf.lfHeight);
  // The threshold is FW_BOLD: weight 600 reads back as normal, 800 as bold.
  desc.Weight = lf.lfWeight >= FW_BOLD ? kFontWeightBold : kFontWeightNormal;
  desc.Italic = lf.lfItalic != 0;
  desc.Underline = lf.lfUnderline != 0;
  desc.StrikeOut = lf.lfStrikeOut != 0;
  desc.Name = reinterpret_cast<const char16_t*>(lf.lfFaceName);
  desc.Charset = lf.lfCharSet;
  // Pitch is the low two bits of lfPitchAndFamily; the family bits are dropped.
  const int pitch = lf.lfPitchAndFamily & 3;
  desc.Pitch = pitch == FIXED_PITCH ? TFontPitch::fpFixed
               : pitch == VARIABLE_PITCH ? TFontPitch::fpVariable
                                         : TFontPitch::fpDefault;
  // Quality values beyond fqClearTypeNatural fall back to fqDefault.
  desc.Quality = lf.lfQuality <= static_cast<BYTE>(TFontQuality::fqClearTypeNatural)
                     ? static_cast<TFontQuality>(lf.lfQuality)
                     : TFontQuality::fqDefault;
  desc.Orientation = lf.lfOrientation;
  return desc;
}

// Colours are copied too; the handle survives when only colours differ.
void TFont::SetDesc(const TFontDesc& desc) {
  if (!SameGlyphs(FDesc, desc)) FHandle.reset();
  FDesc = desc;
}

template <typename Value>
void TFont::SetGlyphField(Value TFontDesc::*field, Value value) {
  // An equal value returns early, so the handle is kept and OnChange does not fire again.
  if (FDesc.*field == value) return;
  FDesc.*field = std::move(value);
  FHandle.reset();
}

void TFont::SetHeight(int32_t height) { SetGlyphField(&TFontDesc::Height, height); }
void TFont::SetName(std::u16string name) { SetGlyphField(&TFontDesc::Name, std::move(name)); }
void TFont::SetCharset(uint8_t charset) { SetGlyphField(&TFontDesc::Charset, charset); }
void TFont::SetPitch(TFontPitch pitch) { SetGlyphField(&TFontDesc::Pitch, pitch); }
void TFont::SetQuality(TFontQuality quality) { SetGlyphField(&TFontDesc::Quality, quality); }
void TFont::SetOrientation(int32_t orientation) { SetGlyphField(&TFontDesc::Orientation, orientation); }

void TFont::SetStyles(TFontStyles styles) {
  if (FDesc.Styles() == styles) return;
  FDesc.SetStyles(styles);
  FHandle.reset();
}

// Only Dpi() is compared; a scale with the same DPI is not stored.
void TFont::SetDpiScale(TDpiScale scale) {
  if (scale.Dpi() == FScale.Dpi()) return;
  FScale = scale;
  FHandle.reset();
}

HFONT TFont::Handle() {
  if (!FHandle) {
    const LOGFONTW lf = MakeLogFont(FDesc, FScale);
    // If creation fails, FHandle stays empty and the next call tries again. OnChange runs only
    // after a successful creation.
    FHandle.reset(CreateFontIndirectW(&lf));
    if (FHandle && OnChange) OnChange(*this);
  }
  return FHandle.get();
}

void TFont::AssignTo(TCanvas& canvas) const {
  // A negative Color means no colour, and the canvas keeps its current text colour.
  if (FDesc.Color >= 0) canvas.SetTextColor(FDesc.Color);
}

}  // namespace vcl::win
