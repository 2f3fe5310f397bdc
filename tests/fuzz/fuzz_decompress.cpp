// Arbitrary bytes as a packed resource.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Project/System/Archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> input(data, data + size);
  std::vector<uint8_t> bytes = input;
  const uint8_t result = project::system::Decompress(bytes);
  if ((result == project::system::kDecompressEmpty) != input.empty()) std::abort();
  if (result == project::system::kDecompressFailed && bytes != input) std::abort();
  if (result == project::system::kDecompressOk && bytes.size() > project::system::kMaxUnpackedSize) std::abort();
  return 0;
}
