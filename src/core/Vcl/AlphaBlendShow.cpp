#include "Vcl/AlphaBlendShow.h"

namespace vcl {

void TAlphaBlendShow::SetAlphaBlendShowTime(uint32_t milliseconds) {
  FTimer.SetEnabled(false);
  FRunning = false;
  FAlphaBlendShowTime = milliseconds;
  FTimer.SetInterval(Interval());
}

void TAlphaBlendShow::AlphaBlendShowStart(bool start) {
  SetAlphaBlendShowTime(FAlphaBlendShowTime);
  if (!start) return;
  FRunning = true;
  if (Interval() == 0) {
    // A timer of interval 0 never fires; the fade would never end.
    Finish();
    return;
  }
  FTimer.SetEnabled(true);
}

void TAlphaBlendShow::Tick() {
  if (!FRunning) return;  // a tick already queued when the fade stopped
  if (FEvents.isVisible && !FEvents.isVisible()) return;
  if (FOpacity + kStep >= 255) {
    Finish();
    return;
  }
  FOpacity = static_cast<uint8_t>(FOpacity + kStep);
  if (FEvents.invalidate) FEvents.invalidate();
}

void TAlphaBlendShow::Finish() {
  FTimer.SetEnabled(false);
  FRunning = false;
  FOpacity = 255;
  if (FEvents.invalidate) FEvents.invalidate();
  // Last, from a copy: the handler may start the next fade or free the control.
  if (const auto finished = FEvents.finished) finished();
}

}  // namespace vcl
