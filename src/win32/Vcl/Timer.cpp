#include "Timer.h"

namespace vcl::win {

namespace {
constexpr UINT_PTR kTimerId = 1;
}

TTimer::~TTimer() {
  FEnabled = false;
  UpdateTimer();
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  FEnabled = enabled;
  UpdateTimer();
}

void TTimer::SetInterval(uint32_t milliseconds) {
  if (milliseconds == FInterval) return;
  FInterval = milliseconds;
  UpdateTimer();
}

void TTimer::SetOnTimer(util::TCallback<void()> handler) {
  FOnTimer = std::move(handler);
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  if (!Handle()) return;
  KillTimer(Handle(), kTimerId);
  if (FInterval != 0 && FEnabled) SetTimer(Handle(), kTimerId, FInterval, nullptr);
}

void TTimer::WndProc(TMessage& message) {
  if (message.Msg == WM_TIMER) {
    // A tick queued before the timer was disabled is dropped.
    if (FEnabled) Timer();
    return;
  }
  THwnd::WndProc(message);
}

void TTimer::Timer() {
  // From a copy: the handler may replace itself or end the timer's owner.
  if (auto handler = FOnTimer) handler();
}

}  // namespace vcl::win
