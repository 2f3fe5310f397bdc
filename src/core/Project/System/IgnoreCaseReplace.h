#pragma once
// Finding and replacing text without regard to letter case (LocaleUpperChar folding), in time linear
// in the text and the pattern, so that adversarial texts cannot make it quadratic.
#include <string>
#include <string_view>

namespace project::system {

bool ContainsIgnoreCase(std::u16string_view text, std::u16string_view pattern);

// Every non-overlapping occurrence of pattern, from left to right, replaced by replacement; the
// inserted text is not searched again. An empty pattern changes nothing.
std::u16string ReplaceAllIgnoreCase(std::u16string_view text, std::u16string_view pattern,
                                    std::u16string_view replacement);

}  // namespace project::system
