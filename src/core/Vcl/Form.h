#pragma once
// The geometry of the toolkit's borderless forms: client and caption rectangles, the caption
// buttons, the caption text and the main form's language button. W × H is the window size.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Stub/uThemes.h"
#include "Vcl/Canvas.h"
#include "Vcl/CustomControl.h"
#include "Vcl/Font.h"
#include "Vcl/UITypes.h"

namespace vcl {

inline TMargins FromTheme(const stub::ThemeMargins& m) { return TMargins(m.Left, m.Top, m.Right, m.Bottom); }

struct TFormTheme {
  int32_t BorderWidth = stub::ThemeBorderWidth;
  int32_t CaptionHeight = stub::ThemeCaptionHeight;
  TMargins SysCommandMargins = FromTheme(stub::ThemeSysCommandMargins);
  int32_t SysCommandSpacing = stub::ThemeSysCommandSpacing;
  bool SysCommandCenterVertical = stub::ThemeSysCommandCenterVertical;
  TMargins IconMargins = FromTheme(stub::ThemeIconMargins);
  TMargins CaptionTextMargins = FromTheme(stub::ThemeCaptionTextMargins);
};

// (border, caption + border, W − border, H − border): (1, 35, W − 1, H − 1).
TRect FormClientRect(TSize window, const TFormTheme& theme = {});
// (border, border, W − border, border + caption): (1, 1, W − 1, 35); empty without a caption strip.
TRect FormCaptionRect(TSize window, const TFormTheme& theme = {});

// A caption button as the alignment sees it.
struct TCaptionButton {
  bool Visible = true;
  TSize Size;
};
// Places the visible buttons from the right edge leftwards in list order (close first, so it is
// rightmost), vertically centred in the strip below its top margin. Invisible buttons get no
// position.
std::vector<std::optional<TRect>> AlignCaptionButtons(const TRect& captionRect,
                                                      const std::vector<TCaptionButton>& buttons,
                                                      const TFormTheme& theme = {});
// The caption title's rectangle: the strip inside the text margins, right of the icon when there
// is one, and ending left of the leftmost visible caption button (with the buttons' margin).
// placedButtons is what AlignCaptionButtons returned; iconWidth 0 = no icon.
TRect CaptionTextRect(const TRect& captionRect, const std::vector<std::optional<TRect>>& placedButtons,
                      int32_t iconWidth, const TFormTheme& theme = {});
// The caption icon's position: x 10, centred vertically in the strip.
TPoint CaptionIconPosition(const TRect& captionRect, TSize iconSize, const TFormTheme& theme = {});

// The main form's language button: right of the left button margin (and of the icon), centred
// vertically, moved by its own margins. iconWidth 0 = no icon.
TRect LanguageButtonRect(const TRect& captionRect, int32_t iconWidth, TSize buttonSize, const TMargins& buttonMargins,
                         const TFormTheme& theme = {});
// The caption text rectangle while the language button shows: its left edge moved right by the
// button margin + the button's left margin + width + right margin.
TRect CaptionTextRectWithLanguageButton(const TRect& textRect, int32_t buttonWidth, const TMargins& buttonMargins,
                                        const TFormTheme& theme = {});

// The form's background, frame and caption strip (WM_ERASEBKGND).
struct TFormPaint {
  TSize window;
  TColor backgroundColor = stub::ThemeBackgroundColor;
  TColor borderColor = stub::ThemeBorderColor;
  const IPicture* icon = nullptr;  // caption icon; none or empty = no icon
  bool showCaptionText = false;
  std::u16string_view captionText;
  TFontDesc font;                   // the form's font for the caption text
  TRect captionTextRect;            // from CaptionTextRect (and the main form's adjustment)
  TColor captionColor = clNone;     // the caption strip's own colour; none: the background
};
// Fills the window with the background, draws the frame along its edge (the border width, drawn
// as four bands), fills the caption strip, the icon at its place and, when shown, the caption
// text single-line, vertically centred, with an end ellipsis.
void PaintFormFrame(ICanvas& canvas, const TFormPaint& paint, const TFormTheme& theme = {});
constexpr uint32_t kCaptionTextFlags = dtSingleLine | dtVCenter | dtEndEllipsis;

// WM_NCHITTEST: a client hit inside the caption strip becomes a caption hit, so the form is
// dragged by its caption.
constexpr uint32_t kHtClient = 1;
constexpr uint32_t kHtCaption = 2;
uint32_t FormHitTest(uint32_t defaultHit, const TRect& captionRect, TPoint clientPoint);

// CM_SYSCOMMANDSTATE flags: 1 enable, else 2 disable; 4 show, else 8 hide.
struct TSysCommandStateChange {
  std::optional<bool> enable;
  std::optional<bool> show;
};
TSysCommandStateChange DecodeSysCommandState(uint32_t flags);

}  // namespace vcl
