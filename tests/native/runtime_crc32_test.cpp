// The stub's own crc32 (src/app/RuntimeCrc32.cpp, linked into this program in place of zlib's)
// against zlib's crc32_z, which this program still takes from zlib.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

TEST(RuntimeCrc32, MatchesZlibOnKnownAndVariedInput) {
  EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>("123456789"), 9), 0xCBF43926u);
  EXPECT_EQ(crc32(0, nullptr, 0), 0u);
  EXPECT_EQ(crc32(0x12345678u, nullptr, 5), 0u);  // no buffer: the initial value, whatever the length

  std::vector<Bytef> bytes(1000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<Bytef>(i * 131 + (i >> 3));
  for (const size_t size : {0u, 1u, 7u, 64u, 1000u}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(crc32(0, bytes.data(), static_cast<uInt>(size)), crc32_z(0, bytes.data(), size));
    EXPECT_EQ(crc32(0xDEADBEEFu, bytes.data(), static_cast<uInt>(size)), crc32_z(0xDEADBEEFu, bytes.data(), size));
  }
  // Continued over pieces, as a stream's check is.
  const uLong first = crc32(0, bytes.data(), 333);
  EXPECT_EQ(crc32(first, bytes.data() + 333, 667), crc32_z(0, bytes.data(), 1000));
}

}  // namespace
