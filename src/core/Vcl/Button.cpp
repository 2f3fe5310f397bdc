/*
 * Picks a row of a button's four-row picture strip from its state, turns that row into a source
 * rectangle of the strip and hands it to the canvas's nine-slice drawing. Push buttons, drop-down
 * arrows and the form's caption buttons use it, the last also for their picture name and size.
 */
#include "Vcl/Button.h"

namespace vcl {

int32_t ButtonStripRow(const TButtonState& state) {
  // The checks run in this order, so Enabled is looked at only when neither Pressed nor MouseOver
  // is set.
  if (state.Pressed) return 3;
  if (state.MouseOver) return 2;
  if (!state.Enabled) return 1;
  return 0;
}

TRect ButtonStripSource(TSize stripSize, const TButtonState& state, int32_t pictureBorder, TSize buttonSize) {
  if (stripSize.cy <= 0) return {};
  const int32_t h = StripRowHeight(stripSize);
  const int32_t row = ButtonStripRow(state);
  // Example: a 80 × 120 strip gives rows 30 high; pressed is row 3, so the source is {0, 90, 80,
  // 120}.
  TRect source{0, row * h, stripSize.cx, row * h + h};
  // Example: with border 0, an 80-wide strip in a 100-wide button gives Right 79.
  if (pictureBorder < 1 && stripSize.cx < buttonSize.cx) --source.Right;
  if (pictureBorder < 1 && h < buttonSize.cy) --source.Bottom;
  return source;
}

TRect IconStripSource(TSize stripSize, int32_t rowHeight, const TButtonState& state) {
  if (rowHeight <= 0) return {};
  const int32_t row = ButtonStripRow(state);
  return {0, row * rowHeight, stripSize.cx, row * rowHeight + rowHeight};
}

void DrawButtonStrip(ICanvas& canvas, const IPicture& strip, const TButtonState& state, int32_t pictureBorder,
                     const TRect& client, TOpacity opacity) {
  const TRect source = ButtonStripSource(strip.Size(), state, pictureBorder, client.Size());
  if (strip.IsEmpty() || source.IsEmpty()) return;
  canvas.DrawPictureNineSlice(strip, client, opacity, pictureBorder, source);
}

void DrawIconStrip(ICanvas& canvas, const IPicture& strip, const TButtonState& state, int32_t pictureBorder,
                   const TRect& iconRect, TOpacity opacity) {
  // A strip under 4 pixels high gives row height 0, so IconStripSource returns an empty rectangle
  // and nothing is drawn.
  const TRect source = IconStripSource(strip.Size(), StripRowHeight(strip.Size()), state);
  if (strip.IsEmpty() || source.IsEmpty()) return;
  canvas.DrawPictureNineSlice(strip, iconRect, opacity, pictureBorder, source);
}

std::u16string_view SysCommandPicture(TFormSysCommand command) {
  // Any command other than fscMinimize gets the close strip.
  return command == TFormSysCommand::fscMinimize ? u"ICON_MIN_BTN" : u"ICON_CLOSE_BTN";
}

std::optional<TSize> SysCommandButtonSize(TSize stripSize) {
  if (stripSize.cx <= 0 || stripSize.cy <= 0) return std::nullopt;
  return TSize{stripSize.cx, StripRowHeight(stripSize)};
}

}  // namespace vcl
