/*
 * Computes the main form's window rectangles from the rectangles and sizes it is given, without
 * touching any window.
 */
#include "Vcl/MainFormPlacement.h"

#include <algorithm>
#include <cstdlib>

namespace vcl {

TRect CentreInWorkArea(const TRect& workArea, TSize size) {
  // Example: a 1920 by 1040 work area at 0,0 and a size of 551 by 300 give x = 684 and y = 370.
  const int32_t x = workArea.Left + (workArea.Width() - size.cx) / 2;
  const int32_t y = workArea.Top + (workArea.Height() - size.cy) / 2;
  return TRect::FromSize(x, y, size.cx, size.cy);
}

TPageFit FitWindowToPage(const TPageFitFacts& facts, const TFormTheme& theme) {
  TRect window = facts.WindowRect;
  const int32_t oldHeight = window.Height();
  // The window's client area (GetClientRect of a borderless window) is the whole window; the
  // form's content rectangle lies inside it below the caption strip.
  TRect content = FormClientRect(window.Size(), theme);
  content.Top += facts.CaptionDecrement;
  // around is what the form adds outside the page. Example: a window 300 high with content 250
  // high gives 50, so a 400-pixel page makes the window 450 high, and its top moves up 75 to keep
  // the centre.
  const int32_t around = std::abs(content.Height() - oldHeight);
  const int32_t height = std::max(facts.PageSize.cy + around, kMainFormMinHeight);

  if (oldHeight > height)
    window.Top += (oldHeight - height) / 2;
  else if (oldHeight < height)
    window.Top -= (height - oldHeight) / 2;

  const TRect& monitor = facts.MonitorRect;
  if (window.Top < monitor.Top)
    window.Top = monitor.Top + kMonitorEdgeGap;
  else if (window.Top + height > monitor.Bottom)
    window.Top = std::max(monitor.Top + kMonitorEdgeGap, monitor.Bottom - height - kMonitorEdgeGap);
  window.Bottom = window.Top + height;

  const int32_t frameWidth = 2 * theme.BorderWidth;
  // The width only grows; a narrower page keeps the window's width.
  if (facts.PageSize.cx + frameWidth > window.Width()) window.Right = window.Left + facts.PageSize.cx + frameWidth;
  return {window, content.TopLeft()};
}

}  // namespace vcl
