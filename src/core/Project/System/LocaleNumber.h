#pragma once
// Numbers as the condition parser reads and writes them, with the locale's decimal separator.
#include <string>
#include <string_view>

namespace project::system {

// Reads the whole text as a number: an optional sign, digits, optionally the separator and more
// digits, optionally an exponent (e or E, optional sign, digits). No blanks, hexadecimal, "inf" or
// "nan"; a value outside the range of a double is not a number either.
bool TryTextToFloat(std::u16string_view text, char16_t decimalSeparator, double& value);

// The shortest general form with up to 15 significant digits ("%.15g"), e.g. 3.5, 100, 1e+20.
// The value must be finite.
std::u16string FloatToText(double value, char16_t decimalSeparator);

}  // namespace project::system
