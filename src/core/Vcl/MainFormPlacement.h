#pragma once
// Where the main form sits: centred in its monitor's work area when it is created, and fitted
// around its page (keeping its vertical centre and staying on the monitor) whenever a layout
// changes (CM_REALIGN).
#include <cstdint>

#include "Vcl/Form.h"
#include "Vcl/UITypes.h"

namespace vcl {

constexpr TSize kMainFormSize{551, 300};
constexpr int32_t kMainFormMinHeight = 300;
constexpr int32_t kMonitorEdgeGap = 10;

// The window rectangle of a window of `size` centred in the work area (halves toward zero).
TRect CentreInWorkArea(const TRect& workArea, TSize size = kMainFormSize);

struct TPageFitFacts {
  TRect WindowRect;   // the form's window rectangle (screen)
  TSize PageSize;     // the current page's width and height
  TRect MonitorRect;  // the full rectangle of the monitor nearest to the window
  // Pixels the page area is lowered by while an offer is shown (0 otherwise).
  int32_t CaptionDecrement = 0;
};
struct TPageFit {
  TRect WindowRect;    // for SetWindowPos (no z-order change)
  TPoint PagePosition;  // the page's position in the form's client coordinates
};
// The window grows or shrinks to the page plus what the form adds around it (caption strip and
// frame, measured against the window's own client area, which is the whole window), never below
// 300 pixels, around its vertical centre; it stays at least 10 pixels inside the monitor's top,
// and moves up to end 10 pixels above its bottom when it would run past it. A page wider than the
// window widens it to the page plus the frame.
TPageFit FitWindowToPage(const TPageFitFacts& facts, const TFormTheme& theme = {});

}  // namespace vcl
