/*
 * Wraps a native progress window whose class is copied under the program's instance. Range and
 * position are kept in TProgressBarRange and pushed with PBM_ messages so the native control holds
 * the value, while WM_PAINT is drawn by PaintProgressBar from the kept state. Setters used before
 * the handle exists only store; CreateHandle replays step, range, position and colours. Marquee
 * mode adds a TTimer that advances FMarqueePosition and repaints.
 */
#include "ProgressBar.h"

#include <commctrl.h>

#include "Canvas.h"
#include "Dpi.h"

namespace vcl::win {

namespace {

// The common controls of this process, once; true when they take 32-bit ranges.
bool InitProgressClass() {
  // A static local, so the common controls are initialised once per process. If
  // InitCommonControlsEx fails, the older call is used and ranges are treated as 16-bit.
  static const bool mode32Bit = [] {
    INITCOMMONCONTROLSEX init{};
    init.dwSize = sizeof(init);
    init.dwICC = ICC_PROGRESS_CLASS;
    if (InitCommonControlsEx(&init)) return true;
    InitCommonControls();
    return false;
  }();
  return mode32Bit;
}

}  // namespace

TProgressBar::TProgressBar(HWND owner) : TControl(owner), FRange(InitProgressClass()) {
  // Painted here, not by the common control: the same colours under every theme and system.
  FCustomPaint = false;
  FDoubleBuffered = true;
  // Starts FOldSize's height at the system's vertical scroll bar arrow height, brought back to
  // 96-DPI units.
  FOldSize.cy = TDpiScale::System().UnscaleExtent(GetSystemMetrics(SM_CYVSCROLL));
}

void TProgressBar::CreateParams(TWindowParams& params) {
  const HINSTANCE instance = params.WindowClass.hInstance;
  WNDCLASSEXW progressClass{};
  progressClass.cbSize = sizeof(progressClass);
  // If the system class cannot be read, the parameters stay as the base set them.
  if (!GetClassInfoExW(nullptr, PROGRESS_CLASSW, &progressClass)) return;
  progressClass.hInstance = instance;
  progressClass.lpszClassName = nullptr;
  progressClass.lpszMenuName = nullptr;
  // The copy keeps the system class's procedure and styles but is registered for this instance
  // only.
  progressClass.style &= ~CS_GLOBALCLASS;
  params.WindowClass = progressClass;
  // The frame is the thin WS_BORDER alone; the edge ex-styles are removed.
  params.Style |= (FStyle == TProgressBarStyle::pbstMarquee ? PBS_MARQUEE : PBS_SMOOTH) | WS_BORDER;
  params.ExStyle &= ~(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE);
}

void TProgressBar::CreateHandle() {
  TControl::CreateHandle();
  // The base may fail to create the window; nothing can be sent then.
  if (!Handle()) return;
  SendRange();
  SendMessageW(Handle(), PBM_SETSTEP, static_cast<WPARAM>(FStep), 0);
  // As in SetPosition, the kept position reaches the native control only in normal mode.
  if (FStyle == TProgressBarStyle::pbstNormal)
    SendMessageW(Handle(), PBM_SETPOS, static_cast<WPARAM>(FRange.Position()), 0);
  SendColors();
}

void TProgressBar::SendRange() {
  if (!Handle()) return;
  // The old message packs min and max into 16-bit words, e.g. MAKELPARAM(0, 100); the minimum is
  // always 0.
  if (FRange.Is32BitMode())
    SendMessageW(Handle(), PBM_SETRANGE32, 0, FRange.Max());
  else
    SendMessageW(Handle(), PBM_SETRANGE, 0, MAKELPARAM(0, FRange.Max()));
}

void TProgressBar::SendColors() {
  if (!Handle()) return;
  const TWin32SystemColors system;
  SendMessageW(Handle(), PBM_SETBARCOLOR, 0, static_cast<LPARAM>(ProgressBarColorValue(FBarColor, system)));
  SendMessageW(Handle(), PBM_SETBKCOLOR, 0, static_cast<LPARAM>(ProgressBarColorValue(FBarBackgroundColor, system)));
}

void TProgressBar::SetMax(int32_t max) {
  // Nothing is sent or repainted when FRange does not take the value.
  if (!FRange.SetMax(max)) return;
  SendRange();
  Invalidate();
}

int32_t TProgressBar::Position() const {
  // PBM_DELTAPOS by 0 leaves the position as it is and returns the previous one, which is the
  // current position.
  if (FStyle == TProgressBarStyle::pbstMarquee || !Handle()) return FRange.Position();
  return FRange.Is32BitMode() ? static_cast<int32_t>(SendMessageW(Handle(), PBM_GETPOS, 0, 0))
                              : static_cast<int32_t>(SendMessageW(Handle(), PBM_DELTAPOS, 0, 0));
}

void TProgressBar::SetPosition(int32_t position) {
  // Kept so a repaint follows only a real change: with Max 100 and position 100, SetPosition(150)
  // is limited to 100 and nothing is invalidated.
  const int32_t previous = FRange.Position();
  // An empty result means FRange rejected the value. In marquee mode the value is kept but not
  // sent; SetStyle sends it when normal mode returns.
  if (!FRange.SetPosition(position).has_value() || FStyle == TProgressBarStyle::pbstMarquee) return;
  if (Handle()) SendMessageW(Handle(), PBM_SETPOS, static_cast<WPARAM>(FRange.Position()), 0);
  if (FRange.Position() != previous) Invalidate();
}

void TProgressBar::SetStep(int32_t step) {
  FStep = step;
  if (Handle()) SendMessageW(Handle(), PBM_SETSTEP, static_cast<WPARAM>(step), 0);
}

void TProgressBar::SetBarColor(TColor color) {
  if (color == FBarColor) return;
  FBarColor = color;
  SendColors();
  Invalidate();
}

void TProgressBar::SetBarBackgroundColor(TColor color) {
  if (color == FBarBackgroundColor) return;
  FBarBackgroundColor = color;
  SendColors();
  Invalidate();
}

void TProgressBar::SetStyle(TProgressBarStyle style) {
  if (style == FStyle) return;
  // The window stays (its handle is known to the page and to AllControls); only the style bit
  // changes, and the marquee runs on a timer of its own.
  FMarqueeTimer.reset();
  FStyle = style;
  if (Handle()) {
    LONG_PTR bits = GetWindowLongPtrW(Handle(), GWL_STYLE);
    // Exactly one of PBS_MARQUEE and PBS_SMOOTH is set, matching what CreateParams would choose.
    bits = style == TProgressBarStyle::pbstMarquee ? (bits & ~PBS_SMOOTH) | PBS_MARQUEE : (bits & ~PBS_MARQUEE) | PBS_SMOOTH;
    SetWindowLongPtrW(Handle(), GWL_STYLE, bits);
  }
  if (style == TProgressBarStyle::pbstMarquee) {
    FMarqueePosition = 0;
    FMarqueeTimer = std::make_unique<TTimer>();
    // A negative interval becomes 0, and TTimer does not run at interval 0.
    FMarqueeTimer->SetInterval(static_cast<uint32_t>(FMarqueeInterval > 0 ? FMarqueeInterval : 0));
    FMarqueeTimer->SetOnTimer([this] { MarqueeTick(); });
    FMarqueeTimer->SetEnabled(true);
  } else if (Handle()) {
    // The native control receives the kept position again, since none was sent while in marquee
    // mode.
    SendMessageW(Handle(), PBM_SETPOS, static_cast<WPARAM>(FRange.Position()), 0);
  }
  Invalidate();
}

void TProgressBar::SetMarqueeInterval(int32_t milliseconds) {
  FMarqueeInterval = milliseconds;
  // Stored for the next marquee start and applied at once to a running timer.
  if (FMarqueeTimer) FMarqueeTimer->SetInterval(static_cast<uint32_t>(milliseconds > 0 ? milliseconds : 0));
}

void TProgressBar::SetMarqueeWidth(int32_t percent) {
  if (percent == FMarqueeWidth) return;
  FMarqueeWidth = percent;
  Invalidate();
}

void TProgressBar::SetMarqueeStepPercent(double percent) {
  if (percent == FMarqueeStepPercent) return;
  FMarqueeStepPercent = percent;
  Invalidate();
}

void TProgressBar::MarqueeTick() {
  // The next block position comes from the client width, the current position, the block's width
  // percentage and the step percentage.
  FMarqueePosition = NextMarqueePosition(ClientRect().Width(), FMarqueePosition, FMarqueeWidth, FMarqueeStepPercent);
  Invalidate();
}

void TProgressBar::WndProc(TMessage& message) {
  // Everything is painted in WM_PAINT; the common control's own erase would flicker.
  if (message.Msg == WM_ERASEBKGND) {
    // A result of 1 tells Windows the background is handled, so the native erase does not run.
    message.Result = 1;
    return;
  }
  TControl::WndProc(message);
}

void TProgressBar::Paint(TMessage&, HDC dc) {
  TCanvas canvas(dc);
  const TRect client = GetClientRect();
  // Behind the bar: the control's background, unless a colour of its own is set.
  canvas.FillRect(client, BackgroundColor());
  // A snapshot of the kept state, not a read of the native control, so the drawing matches what
  // the setters stored.
  TProgressBarPaint paint;
  paint.style = FStyle;
  paint.max = FRange.Max();
  paint.position = FRange.Position();
  paint.marqueePosition = FMarqueePosition;
  paint.marqueeWidthPercent = FMarqueeWidth;
  paint.backgroundColor = FBarBackgroundColor;
  paint.barColor = FBarColor;
  PaintProgressBar(canvas, client.Size(), paint, TWin32SystemColors());
}

}  // namespace vcl::win
