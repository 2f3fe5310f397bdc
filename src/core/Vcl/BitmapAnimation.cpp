#include "Vcl/BitmapAnimation.h"

#include <algorithm>

namespace vcl {

void TBitmapAnimation::InitAnimation(int32_t frameCount, std::vector<uint32_t> delays) {
  Stop(false);
  FFrameIndex = 0;
  FFrameCount = std::max(frameCount, 0);
  FAnimationIntervals = std::move(delays);
}

bool TBitmapAnimation::SetFrameIndex(int32_t index) {
  if (index < 0 || index >= FFrameCount) return false;
  FFrameIndex = index;
  if (FRunning && FEvents.needReDraw) FEvents.needReDraw();
  return true;
}

uint32_t TBitmapAnimation::DoGetAnimationInterval(int32_t frameIndex) const {
  if (frameIndex < 0 || static_cast<size_t>(frameIndex) >= FAnimationIntervals.size()) return kDefaultIntervalMs;
  const uint64_t ms = uint64_t{FAnimationIntervals[static_cast<size_t>(frameIndex)]} * 10;
  return static_cast<uint32_t>(std::min<uint64_t>(ms, UINT32_MAX));
}

void TBitmapAnimation::SetTimerInterval(uint32_t milliseconds) {
  FTimer.SetInterval(std::max(milliseconds, kMinimumIntervalMs));
}

void TBitmapAnimation::StartAnimation() {
  Stop(false);
  FFrameIndex = 0;
  if (FFrameCount <= 1 && !FAnimationRepeat) {
    // Nothing would ever end the cycle.
    if (const auto finished = FEvents.animationFinished) finished();
    return;
  }
  FRunning = true;
  SetTimerInterval(kDefaultIntervalMs);
  FTimer.SetEnabled(true);
}

void TBitmapAnimation::StopAnimation() { Stop(true); }

void TBitmapAnimation::Stop(bool notify) {
  if (!FRunning) return;
  FRunning = false;
  FTimer.SetEnabled(false);
  if (notify && !FAnimationRepeat) {
    if (const auto finished = FEvents.animationFinished) finished();
  }
}

void TBitmapAnimation::Tick() {
  if (!FRunning) return;  // a tick already queued when the cycle stopped
  if (FFrameCount <= 1) {
    SetTimerInterval(kDefaultIntervalMs);
    return;
  }
  if (FFrameIndex < FFrameCount - 1) {
    if (FEvents.needReDraw) FEvents.needReDraw();
    SetTimerInterval(DoGetAnimationInterval(FFrameIndex));
    ++FFrameIndex;
  } else if (FAnimationRepeat) {
    SetTimerInterval(DoGetAnimationInterval(FFrameIndex));
    FFrameIndex = 0;
    if (FEvents.needReDraw) FEvents.needReDraw();
  } else {
    StopAnimation();
  }
}

}  // namespace vcl
