// The Content-Range header of a download answer: any text parses or is refused, and what parses is
// a consistent range.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Stub/DownloadRange.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  stub::ContentRange range;
  if (stub::ParseContentRange(text, range)) {
    if (range.satisfied && range.last < range.first) __builtin_trap();
    if (range.satisfied && range.totalKnown && range.last >= range.total) __builtin_trap();
    (void)stub::IsRestOfFileFrom(range, range.first, range.last - range.first + 1);
  }
  return 0;
}
