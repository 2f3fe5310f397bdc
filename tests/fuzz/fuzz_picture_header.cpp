// Picture headers from another program: any bytes give a size or nothing, read within the bytes
// alone, and a size is never negative.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Vcl/PictureHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the given size, so that ASan sees any read past the end.
  std::vector<uint8_t> copy(data, data + size);
  const auto picture = vcl::EncodedPictureSize(copy.empty() ? nullptr : copy.data(), copy.size());
  if (picture && (picture->cx < 0 || picture->cy < 0)) __builtin_trap();
  // PNG, GIF and BMP declare their size in a fixed header: bytes after it change nothing.
  if (size >= 2 && (data[0] == 0x89 || data[0] == 'G' || (data[0] == 'B' && data[1] == 'M'))) {
    copy.resize(size + 64, 0xFF);
    if (vcl::EncodedPictureSize(copy.data(), size) != picture) __builtin_trap();
    const auto longer = vcl::EncodedPictureSize(copy.data(), copy.size());
    if (picture && longer != picture) __builtin_trap();
  }
  return 0;
}
