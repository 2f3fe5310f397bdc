#include "Project/System/LocaleUpper.h"

namespace project::system {

char16_t LocaleUpperChar(char16_t c) {
  const auto shifted = [c](int delta) { return static_cast<char16_t>(c + delta); };
  if (c >= u'a' && c <= u'z') return shifted(-32);
  if (c < 0xE0) return c;
  if (c <= 0xFE) return c == 0xF7 ? c : shifted(-32);  // à..þ, but not the division sign
  if (c == 0xFF) return u'\u0178';                      // ÿ -> Ÿ
  // Latin Extended-A: upper/lower pairs, even/odd from U+0100 and odd/even in U+0139..U+0148 and U+0179..U+017E.
  if (c >= 0x0100 && c <= 0x0137) return (c & 1) ? shifted(-1) : c;
  if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E)) return (c & 1) ? c : shifted(-1);
  if (c >= 0x014A && c <= 0x0177) return (c & 1) ? shifted(-1) : c;
  // Greek: α..ϋ (final sigma becomes Σ) and the accented ά έ ή ί ό ύ ώ.
  if (c == 0x03C2) return u'\u03A3';
  if (c >= 0x03B1 && c <= 0x03CB) return shifted(-32);
  if (c == 0x03AC) return u'\u0386';
  if (c >= 0x03AD && c <= 0x03AF) return shifted(-37);
  if (c == 0x03CC) return u'\u038C';
  if (c == 0x03CD || c == 0x03CE) return shifted(-63);
  // Cyrillic: а..я and ѐ..џ.
  if (c >= 0x0430 && c <= 0x044F) return shifted(-32);
  if (c >= 0x0450 && c <= 0x045F) return shifted(-80);
  return c;
}

std::u16string LocaleUpperCase(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out) c = LocaleUpperChar(c);
  return out;
}

}  // namespace project::system
