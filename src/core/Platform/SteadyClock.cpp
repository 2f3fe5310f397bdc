/*
 * Implements the clock over the standard library's steady clock and sleep.
 */
#include "Platform/SteadyClock.h"

#include <chrono>
#include <thread>

namespace platform {

uint32_t SteadyClock::TickCount() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  // Truncating to 32 bits makes the count wrap, so only differences between ticks are meaningful.
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SteadyClock::Sleep(uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace platform
