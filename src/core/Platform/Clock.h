#pragma once
// Elapsed time and waiting, injectable so that time-outs and retries can be tested without real waits.
#include <cstdint>

namespace platform {

class IClock {
 public:
  virtual ~IClock() = default;
  // Milliseconds since an arbitrary start, wrapping at 2^32 like GetTickCount.
  virtual uint32_t TickCount() = 0;
  // Blocks the calling thread for about the given time.
  virtual void Sleep(uint32_t milliseconds) = 0;
};

}  // namespace platform
