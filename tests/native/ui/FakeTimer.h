#pragma once
// A timer that fires only when the test says so, recording what its owner asked of it.
#include <cstdint>
#include <functional>

#include "Platform/Timer.h"

namespace fakes {

class FakeTimer : public platform::ITimer {
 public:
  void SetInterval(uint32_t milliseconds) override { interval = milliseconds; }
  void SetEnabled(bool value) override { enabled = value; }

  // Fires the tick the way a real timer would: only while enabled with a non-zero interval.
  bool Fire() {
    if (!enabled || interval == 0 || !onTick) return false;
    onTick();
    return true;
  }
  // Fires until the timer stops or the limit is reached; returns the number of ticks.
  int FireUntilStopped(int limit) {
    int ticks = 0;
    while (ticks < limit && Fire()) ++ticks;
    return ticks;
  }

  uint32_t interval = 0;
  bool enabled = false;
  std::function<void()> onTick;
};

}  // namespace fakes
