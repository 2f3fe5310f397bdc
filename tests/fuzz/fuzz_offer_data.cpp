// Offer data as it arrives in a WM_COPYDATA from another program's window: any bytes must parse or
// be refused without reading past the end, and the caption never holds more than the data.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Vcl/MainFormOfferData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the given size, so that ASan sees any read past the end.
  std::vector<uint8_t> copy(data, data + size);
  const auto offer = vcl::ParseOfferData(vcl::kCopyDataOfferData, copy.empty() ? nullptr : copy.data(), copy.size());
  if (!offer) {
    if (size >= 8) __builtin_trap();
    return 0;
  }
  if (offer->Present()) {
    if (offer->Data != copy.data() + 8 || offer->Size < 1 || offer->Size > size - 8 ||
        offer->Size > size_t(vcl::kMaxOfferDataBytes))
      __builtin_trap();
  }
  // The picture's header is read within the data alone.
  if (const auto picture = vcl::EncodedPictureSize(copy.data(), copy.size()))
    if (picture->cx < 0 || picture->cy < 0) __builtin_trap();
  if (vcl::OfferIconWithinCap(*offer) && !offer->Present()) __builtin_trap();
  const std::u16string caption = vcl::OfferCaptionText(*offer);
  if (caption.size() * 2 > offer->Size) __builtin_trap();
  if (!caption.empty() && (caption.front() <= u' ' || caption.back() <= u' ')) __builtin_trap();
  return 0;
}
