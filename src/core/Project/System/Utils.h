#pragma once
// Small UTF-16 string helpers shared by the core.
#include <cstdint>
#include <string>
#include <string_view>

namespace project::utils {

// ASCII text to UTF-16 (for literals and numbers).
std::u16string Ascii(std::string_view text);
// UTF-8 <-> UTF-16 conversions; invalid input is replaced with U+FFFD, never rejected.
std::u16string FromUtf8(std::string_view text);
std::string ToUtf8(std::u16string_view text);

char16_t AsciiUpper(char16_t c);
std::u16string AsciiUpper(std::u16string_view text);
// Equality ignoring ASCII letter case only.
bool SameTextAscii(std::u16string_view a, std::u16string_view b);

// Decimal text of an unsigned number.
std::u16string ToDecimal(uint64_t value);

// Replaces the first "%s" of a template with the insert (the template's only insert).
std::u16string FormatOne(std::u16string_view pattern, std::u16string_view insert);

}  // namespace project::utils
