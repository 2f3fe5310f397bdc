// zlib's CRC-32, defined by the stub itself.
//
// The stub inflates only zlib streams (inflateInit), whose check is Adler-32. zlib's inflate still
// names crc32 for gzip streams, which would link its table-driven version (about 8 KiB of tables
// and code). This bitwise version gives the same results for any input; it would only be slower,
// on a path the stub never takes.
#include <zlib.h>

#include <cstdint>

extern "C" uLong ZEXPORT crc32(uLong crc, const Bytef* buf, uInt len) {
  if (buf == nullptr) return 0;  // zlib's answer for the initial value
  uint32_t c = ~static_cast<uint32_t>(crc);
  while (len-- != 0) {
    c ^= *buf++;
    for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}
