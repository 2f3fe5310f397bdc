// Number text from the language tables through the exact decimal conversions, checked against the
// host's C library: any text the C library reads must give the same double (or overflow/underflow
// in both), and every double must format as printf's "%.15g" does.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Project/System/DecimalConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto parsed = project::system::ParseDecimal(text);
  if (parsed) {
    // Accepted text is plain decimal, which strtod reads whole.
    errno = 0;
    char* end = nullptr;
    const double expected = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || std::isinf(expected)) std::abort();
    if (std::memcmp(&expected, &*parsed, sizeof(expected)) != 0) std::abort();
  }

  if (size >= sizeof(double)) {
    double value;
    std::memcpy(&value, data, sizeof(value));
    if (std::isfinite(value)) {
      char buffer[64];
      std::snprintf(buffer, sizeof(buffer), "%.15g", value);
      if (project::system::FormatGeneral(value, 15) != buffer) std::abort();
    }
  }
  return 0;
}
