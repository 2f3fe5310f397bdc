#pragma once
// The headers of a resumed download: the Content-Range a ranged answer must carry, and the HTTP date
// sent as If-Range so that a server holding another copy of the file answers with all of it.
#include <cstdint>
#include <string>
#include <string_view>

namespace stub {

// "bytes <first>-<last>/<total>", "bytes <first>-<last>/*" or, for an unsatisfiable range,
// "bytes */<total>".
struct ContentRange {
  bool satisfied = false;  // false for the "*/<total>" form
  uint64_t first = 0;
  uint64_t last = 0;
  bool totalKnown = false;
  uint64_t total = 0;
};

// False for anything that is not exactly one of the forms above (blanks around the parts allowed).
bool ParseContentRange(std::string_view value, ContentRange& range);

// Whether a 206 answer to "Range: bytes=<from>-" with this Content-Range and Content-Length is the
// rest of the file from exactly that offset.
bool IsRestOfFileFrom(const ContentRange& range, uint64_t from, uint64_t contentLength);

// The IMF-fixdate of a UTC date-time (days since 30 December 1899), to the nearest second:
// "Sun, 06 Nov 1994 08:49:37 GMT". Empty for a time before 1970 or after 9999.
std::string FormatHttpDate(double utcDateTime);

}  // namespace stub
