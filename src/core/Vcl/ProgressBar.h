#pragma once
// The progress bar's own painting and its range rules: bar width, the marquee block that wraps
// around the right edge, and the Max/Position setters.
#include <cstdint>
#include <optional>

#include "Vcl/Canvas.h"
#include "Vcl/UITypes.h"

namespace vcl {

enum class TProgressBarStyle { pbstNormal, pbstMarquee };

// Normal mode: the filled part (0, 0, w, height), w = round(width × (position × 100 / max) / 100).
// Empty when max <= 0.
TRect ProgressBarRect(TSize client, int32_t position, int32_t max);

// Marquee block width: round(width × marqueeWidth / 100).
int32_t MarqueeBlockWidth(int32_t clientWidth, int32_t marqueeWidthPercent);
// One marquee step: round(width × stepPercent / 100), at least 1 so the block always moves.
int32_t MarqueeStep(int32_t clientWidth, double marqueeStepPercent);

// The filled parts of the marquee at a position: the block ending at the position and, once it
// has passed the right edge, its tail re-entering at the left edge. Parts without area are empty.
struct TMarqueeParts {
  TRect block;
  TRect tail;
};
TMarqueeParts MarqueeParts(TSize client, int32_t marqueePosition, int32_t marqueeWidthPercent);

// The position after one timer step: it grows by the step up to block + width, then restarts at
// block + step.
int32_t NextMarqueePosition(int32_t clientWidth, int32_t marqueePosition, int32_t marqueeWidthPercent,
                            double marqueeStepPercent);

// A colour as the common control takes it: "not set" (0x20000000) becomes CLR_DEFAULT, a system
// colour is resolved.
constexpr TColor kProgressColorNotSet = 0x20000000;
constexpr uint32_t kClrDefault = 0xFF000000;
uint32_t ProgressBarColorValue(TColor color, const ISystemColors& system);

// The bar's own painting: nothing when max <= 0; the background when set, then the bar (normal)
// or the marquee block with its wrapped tail.
struct TProgressBarPaint {
  TProgressBarStyle style = TProgressBarStyle::pbstNormal;
  int32_t max = 100;
  int32_t position = 0;
  int32_t marqueePosition = 0;
  int32_t marqueeWidthPercent = 25;
  TColor backgroundColor = kProgressColorNotSet;
  TColor barColor = kProgressColorNotSet;
};
void PaintProgressBar(ICanvas& canvas, TSize client, const TProgressBarPaint& paint, const ISystemColors& system);

// Max and Position as the bar keeps them. Without 32-bit mode (an old common-control library)
// values beyond 0..65535 are refused.
class TProgressBarRange {
 public:
  explicit TProgressBarRange(bool mode32Bit) : F32BitMode(mode32Bit) {}

  int32_t Max() const { return FMax; }
  int32_t Position() const { return FPosition; }
  bool Is32BitMode() const { return F32BitMode; }
  // Returns whether the range changed (the control then sends it).
  bool SetMax(int32_t max);
  // Returns the stored position when it was accepted (limited to 0..Max); nothing when refused.
  std::optional<int32_t> SetPosition(int32_t position);

 private:
  bool F32BitMode;
  int32_t FMax = 100;
  int32_t FPosition = 0;
};

}  // namespace vcl
