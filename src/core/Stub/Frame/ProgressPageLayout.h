#pragma once
// The progress page's sizes: the content area above, the dark footer with the status line, the bar
// and the cancel button below.
#include <cstdint>
#include <string_view>

#include "Vcl/UITypes.h"

namespace stub::frame {

struct TEdges {
  int32_t Left, Top, Right, Bottom;
};

// The content area (rotating pages): top-aligned, this high, in the page font of height -13.
inline constexpr int32_t kProgressContentHeight = 198;
inline constexpr int32_t kProgressContentFontHeight = -13;

// The footer (its base gives background and height) and what this page puts in it.
inline constexpr int32_t kProgressFooterHeight = 68;
inline constexpr vcl::TColor kProgressFooterFontColor = vcl::clWhite;
inline constexpr int32_t kProgressFooterFontHeight = -14;

inline constexpr int32_t kProgressBarHeight = 12;
inline constexpr TEdges kProgressBarMargins{32, 1, 150, 16};

inline constexpr int32_t kProgressLabelFontHeight = -16;
inline constexpr TEdges kProgressLabelMargins{32, 5, 150, 2};

inline constexpr int32_t kCancelButtonWidth = 115;
inline constexpr int32_t kCancelButtonHeight = 45;
inline constexpr int32_t kCancelButtonTop = 12;
inline constexpr int32_t kCancelButtonRightGap = 10;
inline constexpr int32_t kCancelButtonFontHeight = -14;
inline constexpr int32_t kCancelButtonPictureBorder = 3;
inline constexpr std::u16string_view kCancelButtonName = u"MSG_WELCOME_CANCEL_BUTTON";
inline constexpr std::u16string_view kCancelButtonPicture = u"BUTTON_CANCEL";
// The cancel button asks the main window to close (WM_SYSCOMMAND, SC_CLOSE): the form puts its question.
inline constexpr uint32_t kScClose = 0xF060;

// The status label's height, fixed at its creation from the bar's top at that moment (0): the
// footer's height less the bar with its margins and the label's own margins.
constexpr int32_t ProgressLabelHeight(int32_t footerHeight, int32_t barTop) {
  return footerHeight - barTop - kProgressBarMargins.Top - kProgressBarMargins.Bottom - kProgressBarHeight -
         kProgressLabelMargins.Top - kProgressLabelMargins.Bottom;
}

// Where the footer's controls lie once it is laid out: the label and the bar top-aligned one below
// the other within their margins, the button at a fixed top near the right edge.
struct TProgressFooterLayout {
  vcl::TRect label;
  vcl::TRect bar;
  vcl::TRect cancel;
};
TProgressFooterLayout LayoutProgressFooter(vcl::TSize footer);

}  // namespace stub::frame
