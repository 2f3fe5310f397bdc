#pragma once
// Fuzz input bytes as UTF-16 characters: bytes below firstWide stand for themselves (so syntax
// characters are easy to reach); the rest stand for a few wider characters (upper-casing,
// byte-order mark, surrogates, U+FFFF).
#include <cstdint>

namespace fuzzing {

inline char16_t CharOf(uint8_t b, uint8_t firstWide = 0xF0) {
  if (b < firstWide) return b;
  constexpr char16_t kWide[] = {0x100, 0x17F, 0x3C2, 0x430, 0xFEFF, 0xD800, 0xDC00, 0xFFFF};
  return kWide[b & 7];
}

}  // namespace fuzzing
