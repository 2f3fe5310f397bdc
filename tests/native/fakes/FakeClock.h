#pragma once
// A clock whose time moves only when someone sleeps on it (or the test advances it), so that
// retries and time-outs of seconds run in a moment. A sleep still yields for a few microseconds,
// so that the other threads make progress between the ticks.
#include <atomic>
#include <chrono>
#include <thread>

#include "Platform/Clock.h"

namespace fakes {

class FakeClock : public platform::IClock {
 public:
  uint32_t TickCount() override { return now_; }
  void Sleep(uint32_t milliseconds) override {
    now_ += milliseconds;
    std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
  void Advance(uint32_t milliseconds) { now_ += milliseconds; }
  void Set(uint32_t now) { now_ = now; }

 private:
  std::atomic<uint32_t> now_{0};
};

}  // namespace fakes
