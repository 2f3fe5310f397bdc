/*
 * Turns style values into numbers, colours, font styles and padding rectangles, and provides the
 * trimming and lowercasing that the node's style parser relies on. Malformed input gives 0 or no
 * change rather than an error.
 */
#include "Vcl/Html/HtmlStyle.h"

#include <limits>

namespace vcl::html {

namespace {

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

uint32_t HexByte(char16_t high, char16_t low) {
  const int h = HexDigit(high);
  const int l = HexDigit(low);
  // A pair with any non-hex digit gives 0 for that channel.
  return h < 0 || l < 0 ? 0 : static_cast<uint32_t>(h * 16 + l);
}

}  // namespace

// Example: "#FF8000" gives red 255 in the low byte, green 128 in the next and blue 0. Only the
// first six characters are read; fewer than six return false, but bad digits still return true.
bool ParseColor(std::u16string_view text, TColor& color) {
  if (!text.empty() && text.front() == u'#') text.remove_prefix(1);
  if (text.size() < 6) return false;
  const uint32_t r = HexByte(text[0], text[1]);
  const uint32_t g = HexByte(text[2], text[3]);
  const uint32_t b = HexByte(text[4], text[5]);
  color = static_cast<TColor>(r | g << 8 | b << 16);
  return true;
}

void ParseFontStyle(std::u16string_view value, TFontDesc& font) {
  if (value.empty()) {
    font.SetStyles(0);
    return;
  }
  // The words are wrapped in '|' and spaces become '|', so "bold" matches only a whole word and
  // not part of "-bold". Each loop stops at the first word of its list that is found.
  std::u16string words = u"|";
  for (const char16_t c : AsciiLower(value)) words += c == u' ' ? u'|' : c;
  words += u'|';
  struct Word {
    std::u16string_view add;
    std::u16string_view remove;
    TFontStyle style;
  };
  static constexpr Word kWords[] = {{u"|bold|", u"|-bold|", fsBold},
                                    {u"|italic|", u"|-italic|", fsItalic},
                                    {u"|underline|", u"|-underline|", fsUnderline},
                                    {u"|strikeout|", u"|-strikeout|", fsStrikeOut}};
  for (const Word& word : kWords) {
    if (words.find(word.add) != std::u16string::npos) {
      font.AddStyles(word.style);
      break;
    }
  }
  for (const Word& word : kWords) {
    if (words.find(word.remove) != std::u16string::npos) {
      font.RemoveStyles(word.style);
      break;
    }
  }
}

int32_t StyleInteger(std::u16string_view text) {
  if (text.empty()) return 0;
  bool negative = false;
  size_t i = 0;
  // Example: "+12" gives 12. "-2147483648" is accepted because the running check allows one past
  // the maximum. "2147483648", "+" or any non-digit gives 0.
  if (text[0] == u'-' || text[0] == u'+') {
    negative = text[0] == u'-';
    i = 1;
  }
  if (i == text.size()) return 0;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return 0;
    value = value * 10 + (text[i] - u'0');
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return 0;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) return 0;
  return static_cast<int32_t>(value);
}

// Space-separated values fill the sides in the order left, right, top, bottom. Repeated spaces are
// skipped, and sides that are not given stay 0. For example, "3 5" sets left 3 and right 5.
TRect ParsePadding(std::u16string_view value) {
  int32_t sides[4] = {0, 0, 0, 0};  // Left, Right, Top, Bottom
  size_t side = 0;
  while (side < 4 && !value.empty()) {
    const size_t space = value.find(u' ');
    const std::u16string_view part = value.substr(0, space);
    if (!part.empty()) sides[side++] = StyleInteger(part);
    if (space == std::u16string_view::npos) break;
    value.remove_prefix(space + 1);
  }
  return TRect{sides[0], sides[2], sides[1], sides[3]};
}

// Every character at or below the space is removed, control characters included.
std::u16string_view TrimText(std::u16string_view text) {
  while (!text.empty() && text.front() <= u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() <= u' ') text.remove_suffix(1);
  return text;
}

std::u16string AsciiLower(std::u16string_view text) {
  std::u16string result(text);
  for (char16_t& c : result) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return result;
}

}  // namespace vcl::html
