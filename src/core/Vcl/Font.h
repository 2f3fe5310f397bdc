#pragma once
// The description of a font: what the Win32 layer turns into a LOGFONTW, plus the colours a
// font carries in this toolkit. Fonts are compared by value; the Win32 canvas caches the handle.
#include <cstdint>
#include <string>

#include "Stub/uThemes.h"
#include "Vcl/UITypes.h"

namespace vcl {

// Font style bits, as stored in a style set.
enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

enum class TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };
// The Windows quality values 0..6.
enum class TFontQuality : uint8_t {
  fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType, fqClearTypeNatural
};

constexpr int32_t kFontWeightNormal = 400;
constexpr int32_t kFontWeightBold = 700;

struct TFontDesc {
  // Logical height; negative = character height in pixels (as lfHeight).
  int32_t Height = stub::ThemeFontHeight;
  int32_t Weight = kFontWeightNormal;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  // Face name; empty or "Default" (any case) means the theme's face.
  std::u16string Name = std::u16string(stub::ThemeFontName);
  uint8_t Charset = 0;
  TFontPitch Pitch = TFontPitch::fpDefault;
  TFontQuality Quality = TFontQuality::fqClearType;
  int32_t Orientation = 0;  // tenths of a degree
  TColor Color = clNone;            // text colour; clNone = leave the canvas's colour
  TColor BackgroundColor = clNone;  // clNone = no background of its own

  bool Bold() const { return Weight >= kFontWeightBold; }

  TFontStyles Styles() const {
    return static_cast<TFontStyles>((Bold() ? fsBold : 0) | (Italic ? fsItalic : 0) |
                                    (Underline ? fsUnderline : 0) | (StrikeOut ? fsStrikeOut : 0));
  }
  void SetStyles(TFontStyles styles) {
    Weight = (styles & fsBold) != 0 ? kFontWeightBold : kFontWeightNormal;
    Italic = (styles & fsItalic) != 0;
    Underline = (styles & fsUnderline) != 0;
    StrikeOut = (styles & fsStrikeOut) != 0;
  }
  void AddStyles(TFontStyles styles) { SetStyles(static_cast<TFontStyles>(Styles() | styles)); }
  void RemoveStyles(TFontStyles styles) { SetStyles(static_cast<TFontStyles>(Styles() & ~styles)); }

  friend bool operator==(const TFontDesc&, const TFontDesc&) = default;
};

}  // namespace vcl
