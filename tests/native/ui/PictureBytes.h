#pragma once
// The smallest picture files whose headers declare a chosen size: enough for the header reader,
// not meant to decode.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace picturetest {

inline std::vector<uint8_t> Bytes(std::initializer_list<int> values) { return {values.begin(), values.end()}; }

inline void PutLE(std::vector<uint8_t>& b, size_t at, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) b[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Signature and IHDR up to the height.
inline std::vector<uint8_t> Png(uint32_t width, uint32_t height) {
  std::vector<uint8_t> b = Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
  for (uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
  return b;
}

// A BITMAPINFOHEADER (40 bytes) with the given sides.
inline std::vector<uint8_t> Dib(int32_t width, int32_t height) {
  std::vector<uint8_t> b(40, 0);
  PutLE(b, 0, 40, 4);
  PutLE(b, 4, static_cast<uint32_t>(width), 4);
  PutLE(b, 8, static_cast<uint32_t>(height), 4);
  return b;
}

// File header and BITMAPINFOHEADER.
inline std::vector<uint8_t> Bmp(int32_t width, int32_t height) {
  std::vector<uint8_t> b(14, 0);
  b[0] = 'B';
  b[1] = 'M';
  const std::vector<uint8_t> dib = Dib(width, height);
  b.insert(b.end(), dib.begin(), dib.end());
  return b;
}

// An icon file with one entry (0 = 256) whose image follows the directory.
inline std::vector<uint8_t> Ico(int entryWidth, int entryHeight, const std::vector<uint8_t>& image) {
  std::vector<uint8_t> b(22, 0);
  PutLE(b, 2, 1, 2);
  PutLE(b, 4, 1, 2);
  b[6] = static_cast<uint8_t>(entryWidth);
  b[7] = static_cast<uint8_t>(entryHeight);
  PutLE(b, 6 + 8, static_cast<uint32_t>(image.size()), 4);
  PutLE(b, 6 + 12, 22, 4);
  b.insert(b.end(), image.begin(), image.end());
  return b;
}

}  // namespace picturetest
