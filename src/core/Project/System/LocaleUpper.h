#pragma once
// Locale-style upper case without an OS call: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic
// letters (enough for every language the stub ships); other characters are left as they are.
#include <string>
#include <string_view>

namespace project::system {

char16_t LocaleUpperChar(char16_t c);
std::u16string LocaleUpperCase(std::u16string_view text);

}  // namespace project::system
