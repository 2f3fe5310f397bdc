#pragma once
// Unpacking of packed ("__C") resources: each is exactly one zlib stream (RFC 1950).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace project::system {

enum : uint8_t {
  kDecompressOk = 0,      // data now holds the unpacked bytes
  kDecompressFailed = 1,  // data is unchanged
  kDecompressEmpty = 2,   // data was empty; nothing was done
};

// Packed resources are far smaller; more output than this is treated as a bad stream.
constexpr std::size_t kMaxUnpackedSize = std::size_t{64} << 20;

// Unpacks data in place.
uint8_t Decompress(std::vector<uint8_t>& data);

}  // namespace project::system
