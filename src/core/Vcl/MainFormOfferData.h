#pragma once
// Offer data (WM_COPYDATA with dwData 77288): an offer window of another program hands the main
// form a new caption icon or caption text. The bytes come from another process and are read with
// every length checked.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Vcl/PictureHeader.h"
#include "Vcl/UITypes.h"

namespace vcl {

constexpr uintptr_t kCopyDataOfferData = 77288;
constexpr int32_t kOfferDataIcon = 4;
constexpr int32_t kOfferDataCaption = 7;
// Larger data counts as absent: no offer icon or caption needs more, and the picture decoder is
// never handed an unbounded block.
constexpr int32_t kMaxOfferDataBytes = 1 << 20;

// Layout: kind (32-bit), N (32-bit signed byte length), N bytes of data; little-endian.
struct TOfferData {
  int32_t Kind = 0;
  const uint8_t* Data = nullptr;  // inside the message's block; null when the data is absent
  size_t Size = 0;
  bool Present() const { return Data != nullptr; }
};

// Nothing when the message is not offer data (another dwData, or fewer than 8 bytes). The data is
// absent when N < 1, N > kMaxOfferDataBytes, or the block is shorter than 8 + N bytes.
std::optional<TOfferData> ParseOfferData(uintptr_t dwData, const void* block, size_t blockSize);

// The largest offer icon, in pixels each way: the caption strip shows it at its own small size, and
// a picture of more pixels would only make the decoder allocate for an attacker.
constexpr int32_t kMaxOfferIconSide = 256;

// Whether the offer icon's picture may be decoded: a known format whose header (EncodedPictureSize)
// declares a size within kMaxOfferIconSide each way; any other picture leaves the icon as it was.
bool OfferIconWithinCap(const TOfferData& data);

// The caption of a kind-7 message: N div 2 UTF-16LE characters, trimmed of blanks and control
// characters at both ends; empty when the data is absent or N < 2.
std::u16string OfferCaptionText(const TOfferData& data);

}  // namespace vcl
