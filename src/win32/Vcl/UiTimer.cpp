/*
 * Builds UI-thread timers for the animation factory, and TLazyTimer, which stores its interval
 * until the first enable creates the real timer through the factory.
 */
#include "UiTimer.h"

#include "Timer.h"

namespace vcl::win {

std::unique_ptr<platform::ITimer> MakeUiTimer(util::TCallback<void()> onTick) {
  auto timer = std::make_unique<TTimer>();
  timer->SetEnabled(false);
  timer->SetInterval(0);
  timer->SetOnTimer(std::move(onTick));
  return timer;
}

void TLazyTimer::SetInterval(uint32_t milliseconds) {
  FInterval = milliseconds;
  if (FTimer) FTimer->SetInterval(milliseconds);
}

void TLazyTimer::SetEnabled(bool enabled) {
  if (!FTimer) {
    // Disabling before creation, or having no factory, creates nothing.
    if (!enabled || !FFactory) return;
    FTimer = FFactory(FOnTick);
    if (!FTimer) return;
    FTimer->SetInterval(FInterval);
  }
  FTimer->SetEnabled(enabled);
}

}  // namespace vcl::win
