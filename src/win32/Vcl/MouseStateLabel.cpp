#include "MouseStateLabel.h"

#include "Vcl/FocusCue.h"

namespace vcl::win {

void TMouseStateLabel::WndProc(TMessage& message) {
  if (message.Msg == CM_FOCUSSTOPCOUNT) {
    message.Result = 1;
    return;
  }
  // Marked before the handling: a release may click, and the click handler may free the control.
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
      Invalidate();
      break;
    default:
      break;
  }
  TLabel::WndProc(message);
  // The hover look comes and goes (after a click the control may be gone: nothing else here).
  if (message.Msg == CM_MOUSEENTER || message.Msg == CM_MOUSELEAVE) Invalidate();
}

void TMouseStateLabel::CreateParams(TWindowParams& params) {
  TLabel::CreateParams(params);
  params.Style |= WS_TABSTOP;
}

void TMouseStateLabel::Draw(ICanvas& canvas, const TRect& rect) {
  TLabel::Draw(canvas, rect);
  if (Focused()) DrawFocusCue(canvas, FocusCueRect(canvas, rect));
}

TOpacity TMouseStateLabel::CaptionOpacity() const {
  return Enabled() ? Opacity() : DisabledCaptionOpacity(Opacity());
}

}  // namespace vcl::win
