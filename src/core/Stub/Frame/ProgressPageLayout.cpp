/*
 * Computes the progress footer's rectangles from its size: the label and the bar stack from the
 * top, and the cancel button sits at a fixed offset from the right edge.
 */
#include "Stub/Frame/ProgressPageLayout.h"

#include <algorithm>

namespace stub::frame {

TProgressFooterLayout LayoutProgressFooter(vcl::TSize footer) {
  TProgressFooterLayout layout;
  // The label height is taken with the bar's top at 0: 68 - 1 - 16 - 12 - 5 - 2 = 32. So the label
  // spans y 5..37 and the bar starts at 37 + 2 + 1 = 40.
  const int32_t labelHeight = std::max(0, ProgressLabelHeight(kProgressFooterHeight, 0));
  const auto topAligned = [&footer](int32_t top, const TEdges& margins, int32_t height) {
    const int32_t width = std::max(0, footer.cx - margins.Left - margins.Right);
    return vcl::TRect::FromSize(margins.Left, top + margins.Top, width, height);
  };
  layout.label = topAligned(0, kProgressLabelMargins, labelHeight);
  layout.bar = topAligned(layout.label.Bottom + kProgressLabelMargins.Bottom, kProgressBarMargins, kProgressBarHeight);
  layout.cancel = vcl::TRect::FromSize(footer.cx - (kCancelButtonWidth + kCancelButtonRightGap), kCancelButtonTop,
                                       kCancelButtonWidth, kCancelButtonHeight);
  return layout;
}

}  // namespace stub::frame
