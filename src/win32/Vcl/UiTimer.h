#pragma once
// The timers the graphic objects animate with come from a factory, so a bitmap can be given any
// UI-thread timer (a test's, for one). The default factory makes the toolkit's TTimer.
#include <memory>

#include "Platform/Timer.h"
#include "Utils/Callback.h"

namespace vcl::win {

using TTimerFactory = util::TCallback<std::unique_ptr<platform::ITimer>(util::TCallback<void()> onTick)>;

// A TTimer of the calling (UI) thread whose ticks call onTick; disabled, interval 0.
std::unique_ptr<platform::ITimer> MakeUiTimer(util::TCallback<void()> onTick);

// A timer that is made by its factory only when it is first enabled (most pictures never
// animate), and keeps the interval set before that.
class TLazyTimer final : public platform::ITimer {
 public:
  TLazyTimer(TTimerFactory factory, util::TCallback<void()> onTick)
      : FFactory(std::move(factory)), FOnTick(std::move(onTick)) {}
  void SetInterval(uint32_t milliseconds) override;
  void SetEnabled(bool enabled) override;
  bool Created() const { return FTimer != nullptr; }
  // The factory for a timer not made yet.
  void SetFactory(TTimerFactory factory) { FFactory = std::move(factory); }

 private:
  TTimerFactory FFactory;
  util::TCallback<void()> FOnTick;
  std::unique_ptr<platform::ITimer> FTimer;
  uint32_t FInterval = 0;
};

}  // namespace vcl::win
