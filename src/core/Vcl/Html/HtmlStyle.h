#pragma once
// The value rules of the markup's styles: colours, font styles, numbers and padding.
#include <cstdint>
#include <string>
#include <string_view>

#include "Vcl/Font.h"
#include "Vcl/UITypes.h"

namespace vcl::html {

// "#RRGGBB" (the "#" optional, extra characters ignored) as a 0x00BBGGRR colour; a pair that is
// not hexadecimal counts as 0. False (colour unchanged) for fewer than six characters.
bool ParseColor(std::u16string_view text, TColor& color);

// Applies a FONT-STYLE value: empty clears every style; otherwise the first of "bold", "italic",
// "underline", "strikeout" present is added and the first of "-bold", ... present is removed.
void ParseFontStyle(std::u16string_view value, TFontDesc& font);

// A whole decimal number with an optional sign, in the 32-bit range; 0 for anything else.
int32_t StyleInteger(std::u16string_view text);

// PADDING: up to four numbers separated by spaces, in the order Left, Right, Top, Bottom; a
// missing or non-numeric one is 0.
TRect ParsePadding(std::u16string_view value);

// Characters up to the space trimmed from both ends (as Trim).
std::u16string_view TrimText(std::u16string_view text);
std::u16string AsciiLower(std::u16string_view text);

}  // namespace vcl::html
