#pragma once
// The fade-in of a graphic control: over AlphaBlendShowTime milliseconds the opacity rises in
// 85 steps of 3 to 255, one step per tick of an injected timer.
#include <cstdint>

#include "Platform/Timer.h"
#include "Utils/Callback.h"

namespace vcl {

class TAlphaBlendShow {
 public:
  struct Events {
    util::TCallback<bool()> isVisible;  // steps run only while the control is visible
    util::TCallback<void()> invalidate;  // repaint with the new opacity
    util::TCallback<void()> finished;    // OnFinishAlphaBlendShow
  };

  static constexpr uint32_t kSteps = 85;
  static constexpr uint8_t kStep = 3;

  TAlphaBlendShow(platform::ITimer& timer, Events events) : FTimer(timer), FEvents(std::move(events)) {}

  uint32_t AlphaBlendShowTime() const { return FAlphaBlendShowTime; }
  // Stores the time and stops a running fade; the tick interval is time div 85.
  void SetAlphaBlendShowTime(uint32_t milliseconds);
  // Starts (true) or stops (false) the fade from the current opacity. A fade whose ticks would be
  // shorter than a millisecond (time below 85) completes at once.
  void AlphaBlendShowStart(bool start);
  // The timer's event.
  void Tick();

  uint8_t Opacity() const { return FOpacity; }
  void SetOpacity(uint8_t opacity) { FOpacity = opacity; }
  bool Running() const { return FRunning; }
  uint32_t Interval() const { return FAlphaBlendShowTime / kSteps; }

 private:
  void Finish();

  platform::ITimer& FTimer;
  Events FEvents;
  uint32_t FAlphaBlendShowTime = 0;
  uint8_t FOpacity = 255;
  bool FRunning = false;
};

}  // namespace vcl
