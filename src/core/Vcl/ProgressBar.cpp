/*
 * Computes the progress bar's geometry and colours and paints it through the canvas.
 * PaintProgressBar uses ProgressBarRect for the normal bar and MarqueeParts for the marquee. The
 * caller advances the marquee position with NextMarqueePosition on each timer step and passes it
 * back in TProgressBarPaint. TProgressBarRange applies the 16-bit limits when 32-bit mode is off.
 */
#include "Vcl/ProgressBar.h"

#include <algorithm>
#include <cmath>

namespace vcl {

namespace {
constexpr int32_t k16BitLimit = 65535;
int32_t RoundToInt(double value) { return static_cast<int32_t>(std::lround(value)); }
}  // namespace

TRect ProgressBarRect(TSize client, int32_t position, int32_t max) {
  if (max <= 0) return {};
  // The percentage is computed in double, so position × 100 cannot overflow; e.g. width 200,
  // position 30, max 120 gives 25 % and a bar 50 pixels wide.
  const double percent = position * 100.0 / max;
  return {0, 0, RoundToInt(client.cx * percent / 100.0), client.cy};
}

int32_t MarqueeBlockWidth(int32_t clientWidth, int32_t marqueeWidthPercent) {
  return RoundToInt(clientWidth * static_cast<double>(marqueeWidthPercent) / 100.0);
}

int32_t MarqueeStep(int32_t clientWidth, double marqueeStepPercent) {
  // Below 100 pixels half a per cent rounds to 0 and the block would stand still.
  return std::max(1, RoundToInt(clientWidth * marqueeStepPercent / 100.0));
}

TMarqueeParts MarqueeParts(TSize client, int32_t marqueePosition, int32_t marqueeWidthPercent) {
  TMarqueeParts parts;
  const int32_t block = MarqueeBlockWidth(client.cx, marqueeWidthPercent);
  if (block <= 0) return parts;
  int32_t p = marqueePosition;
  int32_t tail = 0;
  int32_t visible = 0;
  // p is the block's right edge. With width 200 and block 50, position 30 gives the block 0..30.
  // Position 230 has passed the edge by 30, giving the block 180..200 and the tail 0..30.
  if (p <= client.cx) {
    visible = std::min(p, block);
  } else {
    tail = p - client.cx;
    p -= tail;
    visible = block - tail;
  }
  // The block is drawn only when it does not start left of the tail's end, so the two parts never
  // overlap.
  if (visible >= 1 && p >= 1 && p - visible >= tail) parts.block = {p - visible, 0, p, client.cy};
  if (tail > 0) parts.tail = {0, 0, tail, client.cy};
  return parts;
}

int32_t NextMarqueePosition(int32_t clientWidth, int32_t marqueePosition, int32_t marqueeWidthPercent,
                            double marqueeStepPercent) {
  const int32_t block = MarqueeBlockWidth(clientWidth, marqueeWidthPercent);
  const int32_t step = MarqueeStep(clientWidth, marqueeStepPercent);
  const int32_t limit = block + clientWidth;
  int32_t position = marqueePosition;
  // With width 200, block 50 and step 10 the limit is 250. Position 240 steps to 250 and restarts
  // at 60. Position 245 overshoots, is held at 250 for one step, then restarts at 60.
  if (position != limit) position += step;
  if (position == limit) {
    position = block + step;
  } else if (position > limit) {
    position = limit;
  }
  return position;
}

uint32_t ProgressBarColorValue(TColor color, const ISystemColors& system) {
  if (color == kProgressColorNotSet) return kClrDefault;
  return static_cast<uint32_t>(ResolveColor(color, system));
}

void PaintProgressBar(ICanvas& canvas, TSize client, const TProgressBarPaint& paint, const ISystemColors& system) {
  if (paint.max <= 0) return;
  if (paint.backgroundColor != kProgressColorNotSet) {
    canvas.FillRect({0, 0, client.cx, client.cy}, ResolveColor(paint.backgroundColor, system));
  }
  // An unset bar colour paints in the system's highlight colour, as the common control does.
  constexpr int32_t kColorHighlight = 13;
  const TColor bar = paint.barColor != kProgressColorNotSet ? ResolveColor(paint.barColor, system)
                                                            : system.SysColor(kColorHighlight);
  if (paint.style == TProgressBarStyle::pbstNormal) {
    const TRect filled = ProgressBarRect(client, paint.position, paint.max);
    if (!filled.IsEmpty()) canvas.FillRect(filled, bar);
    return;
  }
  const TMarqueeParts parts = MarqueeParts(client, paint.marqueePosition, paint.marqueeWidthPercent);
  if (!parts.block.IsEmpty()) canvas.FillRect(parts.block, bar);
  if (!parts.tail.IsEmpty()) canvas.FillRect(parts.tail, bar);
}

bool TProgressBarRange::SetMax(int32_t max) {
  if (max < 0) return false;
  if (!F32BitMode && max > k16BitLimit) return false;
  if (max == FMax) return false;
  FMax = max;
  return true;
}

std::optional<int32_t> TProgressBarRange::SetPosition(int32_t position) {
  // In 16-bit mode, values outside 0..65535 are refused before any clamping. In 32-bit mode a
  // negative value is stored as 0.
  if (!F32BitMode && (position < 0 || position > k16BitLimit)) return std::nullopt;
  FPosition = std::clamp(position, 0, std::max(FMax, 0));
  return FPosition;
}

}  // namespace vcl
