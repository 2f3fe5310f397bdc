// Fitting the rectangle to the laid-out lines, and drawing them.
#include <algorithm>

#include "Vcl/Html/Graphics.h"

namespace vcl::html {

// Fits r to the content and places it by the alignments. The height is the sum of the non-empty
// line heights plus FLineSpace for each counted line except the one at index 0: lines of 16 and 16
// with a space of 4 give 36. The width is that of the widest line.
void THTMLRender::CalcContentRect(TRect& r) const {
  if (FRenderLines.empty()) {
    r.Right = r.Left;
    r.Bottom = r.Top;
    return;
  }
  int32_t contentHeight = 0;
  int32_t contentWidth = 0;
  for (size_t i = 0; i < FRenderLines.size(); ++i) {
    const TRenderLine& line = FRenderLines[i];
    if (line.FHeight <= 0) continue;
    contentHeight += line.FHeight + (i > 0 ? FLineSpace : 0);
    contentWidth = std::max(contentWidth, line.FWidth);
  }
  contentHeight = std::max(contentHeight, 0);  // negative line spaces never invert the rectangle
  const TRect o = r;

  switch (FVerticalAlign) {
    case TVerticalAlign::vaTop:
      r.Bottom = r.Top + contentHeight;
      break;
    case TVerticalAlign::vaCenter:
      // Content taller than the rectangle starts at its top and reaches past its bottom.
      if (o.Height() <= contentHeight) {
        r.Bottom = r.Top + contentHeight;
      } else {
        // Example: o spans 0..100, content 35: Top = 100 − 50 − 17 = 33 and Bottom = 68, leaving
        // 32 below and 33 above, so the shift gives 32..67.
        r.Top = r.Bottom - r.Height() / 2 - contentHeight / 2;
        r.Bottom = r.Top + contentHeight;
        // Of two equal placements, the one a pixel higher when the gap below is the smaller.
        if (r.Top > o.Top && (o.Bottom - r.Bottom) < (r.Top - o.Top)) r.Offset(0, -1);
      }
      break;
    case TVerticalAlign::vaBottom:
      if (o.Height() <= contentHeight) {
        r.Bottom = r.Top + contentHeight;
      } else {
        // Bottom alignment keeps the bottom edge and moves only the top.
        r.Top = r.Bottom - contentHeight;
      }
      break;
  }

  switch (FHorizontalAlign) {
    case THorizontalAlign::haLeft:
      r.Right = r.Left + contentWidth;
      break;
    case THorizontalAlign::haCenter:
      if (o.Width() <= contentWidth) {
        r.Right = r.Left + contentWidth;
      } else {
        // Same centring and one-pixel choice as the vertical case, applied to x.
        r.Left = r.Right - r.Width() / 2 - contentWidth / 2;
        r.Right = r.Left + contentWidth;
        if (r.Left > o.Left && (o.Right - r.Right) < (r.Left - o.Left)) r.Offset(-1, 0);
      }
      break;
    case THorizontalAlign::haRigh:
      if (o.Width() <= contentWidth) {
        r.Right = r.Left + contentWidth;
      } else {
        r.Left = r.Right - contentWidth;
      }
      break;
  }
}

// Draws the lines from FDrawRect's top-left, which CalcContentRect has already fitted, and sets
// each fragment's Area. DrawedFragmentAtPosition later tests against those areas.
void THTMLRender::DrawLines() {
  ICanvas& canvas = *FCanvas;
  FCurrentNode = nullptr;
  FRoot->SetInherited(canvas.SelectedFont(), canvas.TextColor(), canvas.BackgroundTransparent());
  const TRenderMode previousMode = FMode;
  // Nodes see rmDrawLines while drawing; the caller's mode comes back at the end.
  FMode = TRenderMode::rmDrawLines;

  int32_t y = FDrawRect.Top;
  for (size_t i = 0; i < FRenderLines.size(); ++i) {
    TRenderLine& line = FRenderLines[i];
    if (line.FHeight <= 0) continue;
    // Same line-space rule as CalcContentRect, so the drawn height matches the fitted height.
    if (i > 0) y += FLineSpace;
    int32_t x = FDrawRect.Left;
    if (FHorizontalAlign == THorizontalAlign::haCenter) {
      // Each line is centred within the fitted width on its own.
      x = FDrawRect.Right - FDrawRect.Width() / 2 - line.FWidth / 2;
    } else if (FHorizontalAlign == THorizontalAlign::haRigh) {
      x = FDrawRect.Right - line.FWidth;
    }
    // Only a positive offset, such as the room taken by a left float, moves the line.
    if (line.FLeftOffset > 0) x += line.FLeftOffset;

    for (TRenderFragment& fragment : line.FFragments) {
      THtmlNode* node = fragment.Node;
      // The canvas is prepared again only when the node changes.
      if (node != FCurrentNode) {
        FCurrentNode = node;
        node->PrepareCanvas(canvas);
      }
      // Every fragment's area is as tall as its whole line, so a hit anywhere in the line's height
      // finds it.
      fragment.Area = TRect{x, y, x + fragment.Size.cx, y + line.FHeight};
      node->DrawFragment(canvas, fragment);
      // After each fragment the canvas goes back to the parent's settings, and FCurrentNode
      // follows, so a next fragment of that parent skips preparing again.
      if (node->Parent() != nullptr) {
        node->Parent()->PrepareCanvas(canvas);
        FCurrentNode = node->Parent();
      }
      x += fragment.Area.Width();
    }
    y += line.FHeight;
  }

  FCurrentNode = nullptr;
  // Leaves the canvas with the root's settings, those it had before the call.
  FRoot->PrepareCanvas(canvas);
  FMode = previousMode;
}

}  // namespace vcl::html
