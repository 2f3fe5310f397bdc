#pragma once
// TGraphicControl: a control that paints itself through a canvas (on a copy of the system class
// "STATIC" under its own class name) and can fade in.
#include <cstdint>
#include <memory>

#include "Control.h"
#include "Timer.h"
#include "Vcl/AlphaBlendShow.h"
#include "Vcl/Canvas.h"

namespace vcl::win {

class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(HWND owner);
  ~TGraphicControl() override;

  // The fade-in: over AlphaBlendShowTime milliseconds the opacity rises to 255 in 85 steps, from
  // the opacity the caller set (0 for a fade from invisible). A time below 85 ms ends at once.
  uint32_t AlphaBlendShowTime() const;
  void SetAlphaBlendShowTime(uint32_t milliseconds);
  void AlphaBlendShowStart(bool start);
  // Whether a fade is running.
  bool AlphaBlendShowRunning() const;
  TOpacity Opacity() const;
  void SetOpacity(TOpacity opacity);
  void SetOnFinishAlphaBlendShow(TNotifyEvent handler) { FOnFinishAlphaBlendShow = std::move(handler); }

 protected:
  const wchar_t* ClassName() const override { return L"TGraphicControl"; }
  void CreateParams(TWindowParams& params) override;
  void Paint(TMessage& message, HDC dc) override;
  void WndProc(TMessage& message) override;
  // Draws the control into the rectangle: the background unless transparent, then the children's
  // layout. Descendants draw their content after it.
  virtual void Draw(ICanvas& canvas, const TRect& rect);
  // The rectangle the content needs (auto-size); unchanged here.
  virtual void CalcSize(ICanvas& canvas, TRect& rect);

 private:
  TAlphaBlendShow& Fade();

  std::unique_ptr<TTimer> FAlphaBlendTimer;
  std::unique_ptr<TAlphaBlendShow> FFade;
  TOpacity FOpacity = kOpaque;  // until a fade exists
  TNotifyEvent FOnFinishAlphaBlendShow;
};

}  // namespace vcl::win
