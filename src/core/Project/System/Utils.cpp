/*
 * Provides small UTF-16 helpers: widening ASCII, UTF-8 conversion in both directions with U+FFFD
 * for invalid input, ASCII-only upper-casing and comparison, decimal text and a one-slot template.
 * Each function stands alone and shares no state.
 */
#include "Project/System/Utils.h"

namespace project::utils {

std::u16string Ascii(std::string_view text) {
  return std::u16string(text.begin(), text.end());
}

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  // UTF-16 never needs more code units than UTF-8 has bytes.
  out.reserve(text.size());
  size_t i = 0;
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  while (i < text.size()) {
    uint32_t c = byte(i);
    size_t extra = 0;
    // min is the smallest code point allowed for the sequence length, so overlong forms are
    // rejected: C0 80 decodes to 0, which is below 0x80, and gives U+FFFD.
    uint32_t min = 0;
    if (c < 0x80) {
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, c &= 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, c &= 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, c &= 0x07, min = 0x10000;
    } else {
      // A stray continuation byte or an F8..FF lead byte gives one U+FFFD and advances one byte.
      out.push_back(u'\xFFFD');
      ++i;
      continue;
    }
    size_t k = 1;
    // The loop stops at the end of the text or at the first byte that is not a continuation byte;
    // k then counts the bytes consumed.
    for (; k <= extra && i + k < text.size() && (byte(i + k) & 0xC0) == 0x80; ++k) c = (c << 6) | (byte(i + k) & 0x3F);
    // For E2 82 'A', the loop stops with k = 2, which is not above extra = 2. The two bytes become
    // one U+FFFD, and 'A' is then read as a new lead byte.
    if (k <= extra || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(u'\xFFFD');
      i += k;
      continue;
    }
    i += k;
    if (c >= 0x10000) {
      // U+1F600 becomes 0xF600 here and is written as D83D DE00.
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    // Only a high surrogate followed by a low one forms a pair.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // A lone surrogate is written as U+FFFD, three bytes EF BF BD.
      c = 0xFFFD;
    }
    // One byte below 0x80, two below 0x800, three below 0x10000, otherwise four.
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

char16_t AsciiUpper(char16_t c) {
  // Only a..z change; every other unit passes through.
  return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

std::u16string AsciiUpper(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out) c = AsciiUpper(c);
  return out;
}

bool SameTextAscii(std::u16string_view a, std::u16string_view b) {
  // Texts of different lengths are never equal.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

std::u16string ToDecimal(uint64_t value) {
  return Ascii(std::to_string(value));
}

std::u16string FormatOne(std::u16string_view pattern, std::u16string_view insert) {
  std::u16string out(pattern);
  // Only the first "%s" is replaced, and the inserted text is not searched again; without "%s" the
  // template is returned as it is.
  const auto at = out.find(u"%s");
  if (at != std::u16string::npos) out.replace(at, 2, insert);
  return out;
}

}  // namespace project::utils
