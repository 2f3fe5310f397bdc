#pragma once
// The setup window's theme: the toolkit-wide defaults every control starts from.
#include <cstdint>
#include <string_view>

namespace stub {

// Family name of the face embedded as the font resource FONT_FRANKLIN_MEDIUM (one place to change
// when the embedded face changes).
constexpr std::u16string_view ThemeFontName = u"Liberation Sans Narrow";
constexpr int32_t ThemeFontHeight = -14;
constexpr int32_t ThemeBackgroundColor = 0xFAFAFA;

}  // namespace stub
