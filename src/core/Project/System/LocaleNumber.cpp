/*
 * Converts between numbers and text that use a locale decimal separator. TryTextToFloat checks the
 * grammar itself while building an ASCII copy with "." as the separator, then passes that copy to
 * ParseDecimal. FloatToText formats with FormatGeneral and turns "." into the separator.
 */
#include "Project/System/LocaleNumber.h"

#include <string>

#include "Project/System/DecimalConversion.h"

namespace project::system {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Copies a run of digits into ascii; false when there is none.
bool TakeDigits(std::u16string_view text, size_t& at, std::string& ascii) {
  const size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ascii += static_cast<char>(text[at++]);
  // True only when at least one digit was taken.
  return at > start;
}

}  // namespace

bool TryTextToFloat(std::u16string_view text, char16_t decimalSeparator, double& value) {
  // The grammar is checked here, with the locale's separator; the conversion reads plain ASCII.
  std::string ascii;
  ascii.reserve(text.size());
  size_t at = 0;
  // A leading "+" is accepted but not copied; a "-" is kept.
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
    if (text[at] == u'-') ascii += '-';
    ++at;
  }
  // Digits are required before the separator, so ",5" fails; with "," as separator, "1,5" becomes
  // "1.5".
  if (!TakeDigits(text, at, ascii)) return false;
  if (at < text.size() && text[at] == decimalSeparator) {
    ascii += '.';
    ++at;
    // A separator must be followed by digits, so "1," fails.
    if (!TakeDigits(text, at, ascii)) return false;
  }
  if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
    ascii += 'e';
    ++at;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) ascii += static_cast<char>(text[at++]);
    // The exponent needs digits, so "1e" and "1e+" fail.
    if (!TakeDigits(text, at, ascii)) return false;
  }
  // Any leftover character, such as a trailing blank or a second separator, rejects the whole
  // text.
  if (at != text.size()) return false;

  const auto parsed = ParseDecimal(ascii);
  // value is written only on success; every false return leaves it as it was.
  if (!parsed) return false;
  value = *parsed;
  return true;
}

std::u16string FloatToText(double value, char16_t decimalSeparator) {
  // -0.0 compares equal to 0, and assigning 0 replaces it with positive zero.
  if (value == 0) value = 0;  // no "-0"
  const std::string ascii = FormatGeneral(value, 15);
  std::u16string text(ascii.begin(), ascii.end());
  for (auto& c : text)
    if (c == u'.') c = decimalSeparator;
  return text;
}

}  // namespace project::system
