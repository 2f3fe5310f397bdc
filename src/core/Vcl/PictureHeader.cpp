#include "Vcl/PictureHeader.h"

#include <algorithm>
#include <initializer_list>

namespace vcl {

namespace {

// The bytes of the picture; every read names how far it reaches and is refused beyond the end.
class TBytes {
 public:
  TBytes(const uint8_t* data, size_t size) : FData(data), FSize(size) {}

  bool Has(uint64_t at, uint64_t count) const { return at <= FSize && count <= FSize - at; }
  bool StartsWith(uint64_t at, std::initializer_list<uint8_t> prefix) const {
    if (!Has(at, prefix.size())) return false;
    size_t i = 0;
    for (uint8_t byte : prefix)
      if (FData[at + i++] != byte) return false;
    return true;
  }
  // Callers check Has first.
  uint8_t U8(uint64_t at) const { return FData[at]; }
  uint32_t U16(uint64_t at) const { return uint32_t{FData[at]} | (uint32_t{FData[at + 1]} << 8); }
  uint32_t U32(uint64_t at) const { return U16(at) | (U16(at + 2) << 16); }
  uint32_t U16BE(uint64_t at) const { return (uint32_t{FData[at]} << 8) | uint32_t{FData[at + 1]}; }
  uint32_t U32BE(uint64_t at) const { return (U16BE(at) << 16) | U16BE(at + 2); }
  size_t Size() const { return FSize; }

 private:
  const uint8_t* FData;
  size_t FSize;
};

constexpr int64_t kLargest = 0x7FFFFFFF;

TSize Clamped(int64_t width, int64_t height) {
  const auto side = [](int64_t v) { return static_cast<int32_t>(std::min(v < 0 ? -v : v, kLargest)); };
  return TSize{side(width), side(height)};
}

TSize Larger(TSize a, TSize b) { return TSize{std::max(a.cx, b.cx), std::max(a.cy, b.cy)}; }

constexpr std::initializer_list<uint8_t> kPngSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// IHDR is the first chunk: its width and height follow the signature, length and type.
std::optional<TSize> PngSize(const TBytes& b, uint64_t at) {
  if (!b.Has(at, 24)) return std::nullopt;
  return Clamped(b.U32BE(at + 16), b.U32BE(at + 20));
}

// A DIB header as it starts a BMP's data or an icon's image: the core header has 16-bit sides,
// every later one signed 32-bit sides (a negative height: rows top-down).
std::optional<TSize> DibSize(const TBytes& b, uint64_t at) {
  if (!b.Has(at, 4)) return std::nullopt;
  const uint32_t headerSize = b.U32(at);
  if (headerSize == 12) {
    if (!b.Has(at, 8)) return std::nullopt;
    return Clamped(b.U16(at + 4), b.U16(at + 6));
  }
  if (headerSize < 16 || !b.Has(at, 12)) return std::nullopt;
  return Clamped(static_cast<int32_t>(b.U32(at + 4)), static_cast<int32_t>(b.U32(at + 8)));
}

std::optional<TSize> IconSize(const TBytes& b) {
  if (!b.Has(0, 6)) return std::nullopt;
  const uint32_t count = b.U16(4);
  if (count == 0 || !b.Has(6, uint64_t{16} * count)) return std::nullopt;
  TSize largest;
  for (uint32_t i = 0; i < count; ++i) {
    const uint64_t entry = 6 + uint64_t{16} * i;
    // 0 stands for 256.
    TSize size{b.U8(entry) == 0 ? 256 : b.U8(entry), b.U8(entry + 1) == 0 ? 256 : b.U8(entry + 1)};
    const uint64_t image = b.U32(entry + 12);
    if (b.StartsWith(image, kPngSignature)) {
      const std::optional<TSize> png = PngSize(b, image);
      if (!png) return std::nullopt;
      size = Larger(size, *png);
    } else if (const std::optional<TSize> dib = DibSize(b, image)) {
      // The DIB's height covers the colour rows and the mask rows.
      size = Larger(size, TSize{dib->cx, dib->cy / 2});
    }
    largest = Larger(largest, size);
  }
  return largest;
}

std::optional<TSize> JpegSize(const TBytes& b) {
  uint64_t at = 2;
  while (b.Has(at, 4)) {
    if (b.U8(at) != 0xFF) return std::nullopt;
    const uint8_t marker = b.U8(at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      at += 2;
      continue;
    }
    const uint32_t length = b.U16BE(at + 2);
    if (length < 2) return std::nullopt;
    // A start of frame (every SOFn but DHT C4, JPG C8 and DAC CC): precision, height, width.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      if (!b.Has(at, 9)) return std::nullopt;
      return Clamped(b.U16BE(at + 7), b.U16BE(at + 5));
    }
    at += 2 + uint64_t{length};
  }
  return std::nullopt;
}

}  // namespace

std::optional<TSize> EncodedPictureSize(const uint8_t* data, size_t size) {
  if (data == nullptr) return std::nullopt;
  const TBytes b(data, size);
  if (b.StartsWith(0, kPngSignature)) return PngSize(b, 0);
  if (b.StartsWith(0, {'G', 'I', 'F', '8'})) {
    // The logical screen: every frame is drawn inside it.
    if (!b.Has(0, 10)) return std::nullopt;
    return Clamped(b.U16(6), b.U16(8));
  }
  if (b.StartsWith(0, {'B', 'M'})) return DibSize(b, 14);
  if (b.StartsWith(0, {0, 0, 1, 0}) || b.StartsWith(0, {0, 0, 2, 0})) return IconSize(b);
  if (b.StartsWith(0, {0xFF, 0xD8})) return JpegSize(b);
  return std::nullopt;
}

}  // namespace vcl
