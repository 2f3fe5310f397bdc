#pragma once
// TProgressBar: a "msctls_progress32" window that paints itself (the same bar on every system and
// theme), while the native range and position messages keep its value readable by assistive
// technology. Normal mode fills the position's share; marquee mode runs a block that wraps around.
#include <cstdint>
#include <memory>

#include "Control.h"
#include "Timer.h"
#include "Vcl/ProgressBar.h"

namespace vcl::win {

class TProgressBar : public TControl {
 public:
  explicit TProgressBar(HWND owner);

  int32_t Max() const { return FRange.Max(); }
  // Ignored below 0 (and above 65535 on an old common-control library).
  void SetMax(int32_t max);
  // In normal mode the native control's value, in marquee mode the kept one.
  int32_t Position() const;
  // Limited to 0..Max.
  void SetPosition(int32_t position);
  int32_t Step() const { return FStep; }
  void SetStep(int32_t step);
  TColor BarColor() const { return FBarColor; }
  void SetBarColor(TColor color);
  // The colour behind the bar (kProgressColorNotSet: none).
  TColor BarBackgroundColor() const { return FBarBackgroundColor; }
  void SetBarBackgroundColor(TColor color);
  TProgressBarStyle Style() const { return FStyle; }
  void SetStyle(TProgressBarStyle style);
  int32_t MarqueeInterval() const { return FMarqueeInterval; }
  void SetMarqueeInterval(int32_t milliseconds);
  int32_t MarqueeWidth() const { return FMarqueeWidth; }
  void SetMarqueeWidth(int32_t percent);
  double MarqueeStepPercent() const { return FMarqueeStepPercent; }
  void SetMarqueeStepPercent(double percent);
  int32_t MarqueePosition() const { return FMarqueePosition; }
  bool Is32BitMode() const { return FRange.Is32BitMode(); }

 protected:
  const wchar_t* ClassName() const override { return L"TProgressBar"; }
  void CreateParams(TWindowParams& params) override;
  void CreateHandle() override;
  void WndProc(TMessage& message) override;
  void Paint(TMessage& message, HDC dc) override;

 private:
  void SendRange();
  void SendColors();
  void MarqueeTick();

  TProgressBarRange FRange;
  int32_t FStep = 10;
  TColor FBarBackgroundColor = kProgressColorNotSet;
  TColor FBarColor = kProgressColorNotSet;
  TProgressBarStyle FStyle = TProgressBarStyle::pbstNormal;
  int32_t FMarqueeInterval = 18;
  int32_t FMarqueeWidth = 25;
  double FMarqueeStepPercent = 0.5;
  int32_t FMarqueePosition = 0;
  std::unique_ptr<TTimer> FMarqueeTimer;  // only in marquee mode
};

}  // namespace vcl::win
