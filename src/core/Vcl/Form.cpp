/*
 * Works out a form's rectangles from the window size and theme, and paints its frame. The client
 * and caption rectangles come first; AlignCaptionButtons places the caption buttons, and
 * CaptionTextRect takes its right edge from those placed rectangles, so buttons are placed before
 * the text rectangle is asked for. PaintFormFrame fills background, border and caption, draws the
 * icon and text, and FormHitTest turns a client hit in the caption into a caption hit.
 */
#include "Vcl/Form.h"

namespace vcl {

TRect FormClientRect(TSize window, const TFormTheme& theme) {
  const int32_t b = theme.BorderWidth;
  // Example: a 400 × 300 window with border 1 and caption 30 gives {1, 31, 399, 299}.
  return {b, theme.CaptionHeight + b, window.cx - b, window.cy - b};
}

TRect FormCaptionRect(TSize window, const TFormTheme& theme) {
  // An empty caption rectangle makes PaintFormFrame stop after the border and FormHitTest pass
  // hits through.
  if (theme.CaptionHeight <= 0) return {};
  const int32_t b = theme.BorderWidth;
  return {b, b, window.cx - b, b + theme.CaptionHeight};
}

std::vector<std::optional<TRect>> AlignCaptionButtons(const TRect& captionRect,
                                                      const std::vector<TCaptionButton>& buttons,
                                                      const TFormTheme& theme) {
  // One entry per button in input order; hidden buttons stay nullopt.
  std::vector<std::optional<TRect>> placed(buttons.size());
  TRect r = captionRect;
  r.Top += theme.SysCommandMargins.Top();
  r.Bottom -= theme.SysCommandMargins.Bottom();
  // Example: r.Right 400, right margin 4, buttons 20 wide, spacing 2: the first spans 376..396,
  // the second 354..374.
  int32_t x = r.Right - theme.SysCommandMargins.Right();
  for (size_t i = 0; i < buttons.size(); ++i) {
    const TCaptionButton& button = buttons[i];
    if (!button.Visible) continue;
    // Centring uses each button's own height; otherwise it sits at the top margin.
    const int32_t y =
        theme.SysCommandCenterVertical ? r.Top + r.Height() / 2 - button.Size.cy / 2 : r.Top;
    x -= button.Size.cx;
    placed[i] = TRect::FromSize(x, y, button.Size.cx, button.Size.cy);
    x -= theme.SysCommandSpacing;
  }
  return placed;
}

TRect CaptionTextRect(const TRect& captionRect, const std::vector<std::optional<TRect>>& placedButtons,
                      int32_t iconWidth, const TFormTheme& theme) {
  TRect text = captionRect;
  text.Left += theme.CaptionTextMargins.Left();
  text.Top += theme.CaptionTextMargins.Top();
  text.Right -= theme.CaptionTextMargins.Right();
  text.Bottom -= theme.CaptionTextMargins.Bottom();
  // The buttons sit right to left in list order, so the leftmost is the last visible one.
  std::optional<int32_t> leftmost;
  for (const std::optional<TRect>& button : placedButtons) {
    if (button && (!leftmost || button->Left < *leftmost)) leftmost = button->Left;
  }
  // This replaces the right edge set above, measuring from the leftmost button minus
  // SysCommandMargins.Left and the text's right margin.
  if (leftmost) text.Right = *leftmost - theme.SysCommandMargins.Left() - theme.CaptionTextMargins.Right();
  // Only the icon's width and right margin are added; its left margin is already within the text's
  // left margin or not counted.
  if (iconWidth > 0) text.Left += iconWidth + theme.IconMargins.Right();
  return text;
}

TPoint CaptionIconPosition(const TRect& captionRect, TSize iconSize, const TFormTheme& theme) {
  // x comes from the icon's left margin alone, not from captionRect.Left.
  return {theme.IconMargins.Left(), captionRect.Top + captionRect.Height() / 2 - iconSize.cy / 2};
}

TRect LanguageButtonRect(const TRect& captionRect, int32_t iconWidth, TSize buttonSize, const TMargins& buttonMargins,
                         const TFormTheme& theme) {
  int32_t x = captionRect.Left + theme.SysCommandMargins.Left();
  if (iconWidth > 0) x += theme.IconMargins.Left() + iconWidth + theme.IconMargins.Right();
  int32_t y = captionRect.Top + captionRect.Height() / 2 - buttonSize.cy / 2;
  // Margins shift the button rather than resize it: left minus right across, top minus bottom
  // down.
  x += buttonMargins.Left() - buttonMargins.Right();
  y += buttonMargins.Top() - buttonMargins.Bottom();
  return TRect::FromSize(x, y, buttonSize.cx, buttonSize.cy);
}

TRect CaptionTextRectWithLanguageButton(const TRect& textRect, int32_t buttonWidth, const TMargins& buttonMargins,
                                        const TFormTheme& theme) {
  TRect text = textRect;
  // Moves past the same offsets LanguageButtonRect adds after the icon: SysCommandMargins.Left,
  // the button's margins and its width.
  text.Left += theme.SysCommandMargins.Left() + buttonMargins.Left() + buttonWidth + buttonMargins.Right();
  return text;
}

void PaintFormFrame(ICanvas& canvas, const TFormPaint& paint, const TFormTheme& theme) {
  const TSize w = paint.window;
  // The whole window is filled first; the border strips then overlay it, top and bottom spanning
  // the corners.
  canvas.FillRect({0, 0, w.cx, w.cy}, paint.backgroundColor);
  const int32_t b = theme.BorderWidth;
  if (b > 0) {
    canvas.FillRect({0, 0, w.cx, b}, paint.borderColor);
    canvas.FillRect({0, w.cy - b, w.cx, w.cy}, paint.borderColor);
    canvas.FillRect({0, b, b, w.cy - b}, paint.borderColor);
    canvas.FillRect({w.cx - b, b, w.cx, w.cy - b}, paint.borderColor);
  }
  const TRect caption = FormCaptionRect(w, theme);
  if (caption.IsEmpty()) return;
  // A clNone caption colour falls back to the background colour.
  canvas.FillRect(caption, paint.captionColor != clNone ? paint.captionColor : paint.backgroundColor);
  if (paint.icon != nullptr && !paint.icon->IsEmpty()) {
    const TPoint at = CaptionIconPosition(caption, paint.icon->Size(), theme);
    canvas.DrawPicture(*paint.icon, at, kOpaque);
  }
  if (paint.showCaptionText) {
    canvas.SetFont(paint.font);
    TRect text = paint.captionTextRect;
    // A copy, since DrawText takes the rectangle by non-const reference.
    canvas.DrawText(paint.captionText, text, kOpaque, kCaptionTextFlags);
  }
}

uint32_t FormHitTest(uint32_t defaultHit, const TRect& captionRect, TPoint clientPoint) {
  // Only a client hit changes; border and other hits pass through. The point must be in the
  // caption rectangle's coordinates.
  if (defaultHit == kHtClient && !captionRect.IsEmpty() && captionRect.Contains(clientPoint)) return kHtCaption;
  return defaultHit;
}

TSysCommandStateChange DecodeSysCommandState(uint32_t flags) {
  TSysCommandStateChange change;
  // Bit 1 wins over bit 2 and bit 4 over bit 8; with neither bit of a pair, that field keeps the
  // struct's default.
  if ((flags & 1) != 0) {
    change.enable = true;
  } else if ((flags & 2) != 0) {
    change.enable = false;
  }
  if ((flags & 4) != 0) {
    change.show = true;
  } else if ((flags & 8) != 0) {
    change.show = false;
  }
  return change;
}

}  // namespace vcl
