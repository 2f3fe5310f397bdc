#pragma once
// Unpredictable numbers from the system's random source (RtlGenRandom on Windows), for names that
// other processes must not guess.
#include <cstdint>
#include <optional>

namespace platform {

class IRandomSource {
 public:
  virtual ~IRandomSource() = default;
  // Nothing when the system's source failed.
  virtual std::optional<uint32_t> NextUint32() = 0;
};

}  // namespace platform
