#pragma once
// The setup window's theme: the toolkit-wide defaults every control starts from.
#include <cstdint>
#include <string_view>

namespace stub {

// Family name of the face embedded as the font resource FONT_FRANKLIN_MEDIUM (one place to change
// when the embedded face changes).
constexpr std::u16string_view ThemeFontName = u"Roboto Condensed Medium";
constexpr int32_t ThemeFontHeight = -14;
constexpr int32_t ThemeBackgroundColor = 0xFAFAFA;

// The forms' frame and caption strip.
struct ThemeMargins {
  int32_t Left, Top, Right, Bottom;
};
constexpr int32_t ThemeBorderColor = 0x737373;
constexpr int32_t ThemeBorderWidth = 1;
constexpr int32_t ThemeCaptionHeight = 34;
constexpr ThemeMargins ThemeSysCommandMargins{15, 2, 15, 0};
constexpr int32_t ThemeSysCommandSpacing = 10;
constexpr bool ThemeSysCommandCenterVertical = true;
constexpr ThemeMargins ThemeIconMargins{10, 0, 10, 0};
constexpr ThemeMargins ThemeCaptionTextMargins{10, 0, 10, 0};

}  // namespace stub
