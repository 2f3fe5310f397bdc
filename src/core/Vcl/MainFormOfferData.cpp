/*
 * Reads an offer-data WM_COPYDATA block into a TOfferData whose pointer lies inside the block, so
 * it is only usable while the message's block lives. It then checks an icon picture's declared
 * size, or turns the bytes into caption text.
 */
#include "Vcl/MainFormOfferData.h"

namespace vcl {

namespace {

uint32_t ReadU32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

bool IsBlankOrControl(char16_t c) { return c <= u' '; }

}  // namespace

std::optional<TOfferData> ParseOfferData(uintptr_t dwData, const void* block, size_t blockSize) {
  if (dwData != kCopyDataOfferData || block == nullptr || blockSize < 8) return std::nullopt;
  const auto* bytes = static_cast<const uint8_t*>(block);
  TOfferData offer;
  offer.Kind = static_cast<int32_t>(ReadU32(bytes));
  const auto length = static_cast<int32_t>(ReadU32(bytes + 4));
  // 8 + N compared in 64 bits: no length can wrap.
  if (length >= 1 && length <= kMaxOfferDataBytes && uint64_t{8} + static_cast<uint64_t>(length) <= blockSize) {
    // Example: a 12-byte block with N = 4 fits exactly; N = 5 leaves the data absent, but the kind
    // is still returned.
    offer.Data = bytes + 8;
    offer.Size = static_cast<size_t>(length);
  }
  return offer;
}

bool OfferIconWithinCap(const TOfferData& data) {
  if (!data.Present()) return false;
  const std::optional<TSize> size = EncodedPictureSize(data.Data, data.Size);
  // Only the size declared in the header is checked; the picture itself is not decoded here.
  return size && size->cx > 0 && size->cy > 0 && size->cx <= kMaxOfferIconSide && size->cy <= kMaxOfferIconSide;
}

std::u16string OfferCaptionText(const TOfferData& data) {
  if (!data.Present() || data.Size < 2) return {};
  // An odd last byte is dropped: N = 5 gives two characters.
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
