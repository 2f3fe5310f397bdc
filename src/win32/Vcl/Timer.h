#pragma once
// TTimer: a repeating timer on a hidden window (timer id 1). It implements the core's timer
// interface, so the fade and the GIF frame cycle run on it.
#include <cstdint>

#include "Hwnd.h"
#include "Platform/Timer.h"
#include "Utils/Callback.h"

namespace vcl::win {

class TTimer : public THwnd, public platform::ITimer {
 public:
  TTimer() = default;
  // Disables the timer.
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  uint32_t Interval() const { return FInterval; }
  // Each change re-arms the timer: it runs while enabled with an interval above 0.
  void SetEnabled(bool enabled) override;
  void SetInterval(uint32_t milliseconds) override;
  void SetOnTimer(util::TCallback<void()> handler);

 protected:
  void WndProc(TMessage& message) override;
  // Calls OnTimer.
  void Timer();

 private:
  void UpdateTimer();

  bool FEnabled = false;
  uint32_t FInterval = 1000;
  util::TCallback<void()> FOnTimer;
};

}  // namespace vcl::win
