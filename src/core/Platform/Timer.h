#pragma once
// A repeating timer of the UI thread (on Windows: a TTimer on a hidden window). Its owner calls
// the state machine's tick from the timer's event. Nothing that uses it ever destroys it from
// inside its own tick: a finished machine only disables it.
#include <cstdint>

namespace platform {

class ITimer {
 public:
  virtual ~ITimer() = default;
  // An interval of 0 keeps the timer from firing even while enabled.
  virtual void SetInterval(uint32_t milliseconds) = 0;
  virtual void SetEnabled(bool enabled) = 0;
};

}  // namespace platform
