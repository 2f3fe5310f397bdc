#include "Vcl/MainFormOfferData.h"

#include <algorithm>
#include <initializer_list>

namespace vcl {

namespace {

uint32_t ReadU32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

bool IsBlankOrControl(char16_t c) { return c <= u' '; }

uint32_t ReadU16(const uint8_t* p) { return uint32_t{p[0]} | (uint32_t{p[1]} << 8); }
uint32_t ReadU32BE(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
uint32_t ReadU16BE(const uint8_t* p) { return (uint32_t{p[0]} << 8) | uint32_t{p[1]}; }

bool StartsWith(const uint8_t* data, size_t size, std::initializer_list<uint8_t> prefix) {
  if (size < prefix.size()) return false;
  size_t i = 0;
  for (uint8_t byte : prefix)
    if (data[i++] != byte) return false;
  return true;
}

std::optional<TSize> Size(uint64_t width, uint64_t height) {
  // Larger than any int32 counts as unknown (no real picture is that large).
  if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) return TSize{0x7FFFFFFF, 0x7FFFFFFF};
  return TSize{static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

std::optional<TSize> JpegSize(const uint8_t* data, size_t size) {
  size_t at = 2;
  while (at + 4 <= size) {
    if (data[at] != 0xFF) return std::nullopt;
    const uint8_t marker = data[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      at += 2;
      continue;
    }
    const size_t length = ReadU16BE(data + at + 2);
    if (length < 2) return std::nullopt;
    // Start of frame (every SOFn but DHT C4, JPG C8 and DAC CC): precision, height, width.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      if (at + 9 > size) return std::nullopt;
      return Size(ReadU16BE(data + at + 7), ReadU16BE(data + at + 5));
    }
    at += 2 + length;
  }
  return std::nullopt;
}

std::optional<TSize> IconSize(const uint8_t* data, size_t size) {
  const size_t count = ReadU16(data + 4);
  if (count == 0 || 6 + 16 * count > size) return std::nullopt;
  TSize largest;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* entry = data + 6 + 16 * i;
    // 0 stands for 256; the image itself (often a PNG) must not be larger than its entry says.
    const int32_t width = entry[0] == 0 ? 256 : entry[0];
    const int32_t height = entry[1] == 0 ? 256 : entry[1];
    const uint64_t offset = ReadU32(entry + 12);
    if (offset + 8 <= size && StartsWith(data + offset, size - offset, {0x89, 'P', 'N', 'G'})) {
      if (offset + 24 > size) return std::nullopt;
      const TSize png = *Size(ReadU32BE(data + offset + 16), ReadU32BE(data + offset + 20));
      largest.cx = std::max(largest.cx, png.cx);
      largest.cy = std::max(largest.cy, png.cy);
    }
    largest.cx = std::max(largest.cx, width);
    largest.cy = std::max(largest.cy, height);
  }
  return largest;
}


}  // namespace

std::optional<TOfferData> ParseOfferData(uintptr_t dwData, const void* block, size_t blockSize) {
  if (dwData != kCopyDataOfferData || block == nullptr || blockSize < 8) return std::nullopt;
  const auto* bytes = static_cast<const uint8_t*>(block);
  TOfferData offer;
  offer.Kind = static_cast<int32_t>(ReadU32(bytes));
  const auto length = static_cast<int32_t>(ReadU32(bytes + 4));
  // 8 + N compared in 64 bits: no length can wrap.
  if (length >= 1 && length <= kMaxOfferDataBytes && uint64_t{8} + static_cast<uint64_t>(length) <= blockSize) {
    offer.Data = bytes + 8;
    offer.Size = static_cast<size_t>(length);
  }
  return offer;
}

std::optional<TSize> EncodedPictureSize(const uint8_t* data, size_t size) {
  if (data == nullptr) return std::nullopt;
  if (StartsWith(data, size, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) {
    if (size < 24) return std::nullopt;
    return Size(ReadU32BE(data + 16), ReadU32BE(data + 20));
  }
  if (StartsWith(data, size, {'G', 'I', 'F', '8'})) {
    if (size < 10) return std::nullopt;
    return Size(ReadU16(data + 6), ReadU16(data + 8));
  }
  if (StartsWith(data, size, {'B', 'M'})) {
    if (size < 26) return std::nullopt;
    if (ReadU32(data + 14) == 12) return Size(ReadU16(data + 18), ReadU16(data + 20));  // OS/2 header
    const auto width = static_cast<int32_t>(ReadU32(data + 18));
    const auto height = static_cast<int32_t>(ReadU32(data + 22));  // negative: top-down
    return Size(width < 0 ? -int64_t{width} : width, height < 0 ? -int64_t{height} : height);
  }
  if (StartsWith(data, size, {0, 0, 1, 0}) || StartsWith(data, size, {0, 0, 2, 0})) {
    if (size < 6) return std::nullopt;
    return IconSize(data, size);
  }
  if (StartsWith(data, size, {0xFF, 0xD8})) return JpegSize(data, size);
  return std::nullopt;
}

bool OfferIconWithinCap(const TOfferData& data) {
  if (!data.Present()) return false;
  const std::optional<TSize> size = EncodedPictureSize(data.Data, data.Size);
  return size && size->cx > 0 && size->cy > 0 && size->cx <= kMaxOfferIconSide && size->cy <= kMaxOfferIconSide;
}

std::u16string OfferCaptionText(const TOfferData& data) {
  if (!data.Present() || data.Size < 2) return {};
  std::u16string text(data.Size / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(data.Data[2 * i] | (data.Data[2 * i + 1] << 8));
  size_t first = 0;
  while (first < text.size() && IsBlankOrControl(text[first])) ++first;
  size_t last = text.size();
  while (last > first && IsBlankOrControl(text[last - 1])) --last;
  return text.substr(first, last - first);
}

}  // namespace vcl
