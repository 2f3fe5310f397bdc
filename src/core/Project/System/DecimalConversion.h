#pragma once
// Exact conversions between decimal text and double, without the C library's printf and strtod
// families (which would add tens of kilobytes to the stub). Both directions are correctly rounded
// (to nearest, ties to even), as the C library's are.
#include <optional>
#include <string>
#include <string_view>

namespace project::system {

// Reads plain decimal text: an optional '-' or '+', digits, optionally '.' and digits, optionally
// 'e' or 'E', an optional sign and digits. Nothing when the text is not of that form, or when its
// value lies outside the range of a double (it overflows, or a non-zero value rounds to zero).
std::optional<double> ParseDecimal(std::string_view text);

// The value as printf's "%.<precision>g" writes it (precision 1 to 17); the value must be finite.
std::string FormatGeneral(double value, int precision);

}  // namespace project::system
