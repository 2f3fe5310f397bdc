#pragma once
// The frame cycle of a multi-frame picture (an animated GIF): which frame shows and how long,
// driven by an injected timer. The Win32 bitmap selects FrameIndex before it draws.
#include <cstdint>
#include <vector>

#include "Platform/Timer.h"
#include "Utils/Callback.h"

namespace vcl {

class TBitmapAnimation {
 public:
  struct Events {
    util::TCallback<void()> needReDraw;         // OnNeedReDraw
    util::TCallback<void()> animationFinished;  // OnAnimationFinish
  };

  static constexpr uint32_t kDefaultIntervalMs = 50;
  // A frame delay of 0 would stop the timer (interval 0 never fires); such frames show for the
  // shortest delay a GIF can state, one hundredth of a second.
  static constexpr uint32_t kMinimumIntervalMs = 10;

  TBitmapAnimation(platform::ITimer& timer, Events events) : FTimer(timer), FEvents(std::move(events)) {}

  // InitAnimation: the picture's frame count and delays (hundredths of a second); index 0.
  // Stops a running cycle without an event.
  void InitAnimation(int32_t frameCount, std::vector<uint32_t> delays);

  int32_t FrameIndex() const { return FFrameIndex; }
  int32_t FrameCount() const { return FFrameCount; }
  // Accepts 0 <= index < FrameCount; while animating the change only asks for a redraw.
  bool SetFrameIndex(int32_t index);

  bool AnimationRepeat() const { return FAnimationRepeat; }
  void SetAnimationRepeat(bool repeat) { FAnimationRepeat = repeat; }

  // Restarts the cycle at frame 0. A picture with nothing to cycle and repeat off (no image, one
  // frame) finishes at once.
  void StartAnimation();
  // Stops a running cycle; OnAnimationFinish follows when repeat is off. Stopping what does not
  // run changes nothing and fires nothing.
  void StopAnimation();
  bool IsAnimating() const { return FRunning; }
  // The timer's event.
  void Tick();

  // The stated delay of a frame in milliseconds: delay × 10, 50 for a frame without a delay.
  uint32_t DoGetAnimationInterval(int32_t frameIndex) const;

 private:
  void SetTimerInterval(uint32_t milliseconds);
  void Stop(bool notify);

  platform::ITimer& FTimer;
  Events FEvents;
  int32_t FFrameIndex = 0;
  int32_t FFrameCount = 0;
  std::vector<uint32_t> FAnimationIntervals;
  bool FAnimationRepeat = true;
  bool FRunning = false;
};

}  // namespace vcl
