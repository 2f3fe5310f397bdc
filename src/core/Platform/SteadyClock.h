#pragma once
// The real clock: the standard library's monotonic clock and thread sleep, on every platform.
#include "Platform/Clock.h"

namespace platform {

class SteadyClock final : public IClock {
 public:
  uint32_t TickCount() override;
  void Sleep(uint32_t milliseconds) override;
};

}  // namespace platform
