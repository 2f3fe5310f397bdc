#include "GraphicControl.h"

#include "Canvas.h"

namespace vcl::win {

TGraphicControl::TGraphicControl(HWND owner) : TControl(owner) { FCustomPaint = false; }

TGraphicControl::~TGraphicControl() {
  FOnFinishAlphaBlendShow = nullptr;
  FFade.reset();
  FAlphaBlendTimer.reset();
}

void TGraphicControl::CreateParams(TWindowParams& params) {
  // A copy of STATIC (this module's, else the system's) under the control's own name.
  const HINSTANCE instance = params.WindowClass.hInstance;
  WNDCLASSEXW staticClass{};
  staticClass.cbSize = sizeof(staticClass);
  if (!GetClassInfoExW(instance, L"STATIC", &staticClass)) {
    staticClass = WNDCLASSEXW{};
    staticClass.cbSize = sizeof(staticClass);
    if (!GetClassInfoExW(nullptr, L"STATIC", &staticClass)) return;
  }
  staticClass.hInstance = instance;
  staticClass.lpszClassName = nullptr;
  staticClass.lpszMenuName = nullptr;
  staticClass.style &= ~(CS_GLOBALCLASS | CS_OWNDC | CS_CLASSDC | CS_PARENTDC);
  staticClass.style |= CS_VREDRAW | CS_HREDRAW;
  staticClass.hbrBackground = nullptr;
  params.WindowClass = staticClass;
  params.Style |= SS_NOTIFY;
}

TAlphaBlendShow& TGraphicControl::Fade() {
  if (!FFade) {
    FAlphaBlendTimer = std::make_unique<TTimer>();
    FFade = std::make_unique<TAlphaBlendShow>(
        *FAlphaBlendTimer,
        TAlphaBlendShow::Events{[this] { return Handle() && IsWindowVisible(Handle()); }, [this] { Invalidate(); },
                                [this] {
                                  if (auto handler = FOnFinishAlphaBlendShow) handler(*this);
                                }});
    FFade->SetOpacity(FOpacity);
    FAlphaBlendTimer->SetOnTimer([fade = FFade.get()] { fade->Tick(); });
  }
  return *FFade;
}

uint32_t TGraphicControl::AlphaBlendShowTime() const { return FFade ? FFade->AlphaBlendShowTime() : 0; }

void TGraphicControl::SetAlphaBlendShowTime(uint32_t milliseconds) {
  if (!FFade && milliseconds == 0) return;
  // Setting 0 only stops the timer: it may be called from the fade's own end event.
  Fade().SetAlphaBlendShowTime(milliseconds);
}

void TGraphicControl::AlphaBlendShowStart(bool start) { Fade().AlphaBlendShowStart(start); }

bool TGraphicControl::AlphaBlendShowRunning() const { return FFade && FFade->Running(); }

TOpacity TGraphicControl::Opacity() const { return FFade ? FFade->Opacity() : FOpacity; }

void TGraphicControl::SetOpacity(TOpacity opacity) {
  if (opacity == Opacity()) return;
  FOpacity = opacity;
  if (FFade) FFade->SetOpacity(opacity);
  Invalidate();
}

void TGraphicControl::Paint(TMessage&, HDC dc) {
  TCanvas canvas(dc);
  canvas.SetFont(FFont);
  const TRect rect = GetClientRect();
  if (!Transparent()) canvas.FillRect(rect, BackgroundColor());

  TRect content = rect;
  CalcSize(canvas, content);
  if (AutoHeight() && content.Height() != Height()) SetHeight(content.Height());
  if (AutoWidth() && content.Width() != Width()) SetWidth(content.Width());

  if (FFont.Color >= 0) canvas.SetTextColor(FFont.Color);
  canvas.SetBackgroundTransparent(Transparent());
  if (Transparent()) {
    Draw(canvas, rect);
    return;
  }
  const TColor previous = canvas.SetBackgroundColor(BackgroundColor());
  Draw(canvas, rect);
  canvas.SetBackgroundColor(previous);
}

void TGraphicControl::WndProc(TMessage& message) {
  // STATIC answers these by painting its own text straight onto the window; the control paints
  // itself, so they only repaint it.
  if (message.Msg == WM_ENABLE || message.Msg == WM_SETFONT) {
    Invalidate();
    message.Result = 0;
    return;
  }
  TControl::WndProc(message);
}

void TGraphicControl::Draw(ICanvas& canvas, const TRect& rect) {
  if (!Transparent()) canvas.FillRect(rect, BackgroundColor());
  Realign();
}

void TGraphicControl::CalcSize(ICanvas&, TRect&) {}

}  // namespace vcl::win
