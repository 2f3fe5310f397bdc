#pragma once
// Picture strips of buttons: four rows of equal height (normal, disabled, mouse over, pressed).
#include <cstdint>
#include <optional>
#include <string_view>

#include "Vcl/Canvas.h"
#include "Vcl/UITypes.h"

namespace vcl {

// The mouse and enabled state of a button or check box.
struct TButtonState {
  bool Enabled = true;
  bool MouseOver = false;
  bool Pressed = false;
};

// Row of a button strip: pressed 3, else mouse over 2, else disabled 1, else 0.
int32_t ButtonStripRow(const TButtonState& state);

// The part of the strip drawn for the state into a button of buttonSize. With no nine-slice
// border (pictureBorder < 1) it is one pixel narrower when the strip is narrower than the button
// and one pixel lower when a row is lower than the button (so stretching does not pull in the
// neighbouring row's edge). Empty when the strip has no height.
TRect ButtonStripSource(TSize stripSize, const TButtonState& state, int32_t pictureBorder, TSize buttonSize);

// Paints the strip's row for the state into the client rectangle (nine-slice with the border when
// it fits, else stretched). Nothing for an empty strip.
void DrawButtonStrip(ICanvas& canvas, const IPicture& strip, const TButtonState& state, int32_t pictureBorder,
                     const TRect& client, TOpacity opacity);

// A strip of four rows for the drop-down arrow: the row of rowHeight for the state.
TRect IconStripSource(TSize stripSize, int32_t rowHeight, const TButtonState& state);
// Paints the drop-down arrow's row for the state into the icon's rectangle.
void DrawIconStrip(ICanvas& canvas, const IPicture& strip, const TButtonState& state, int32_t pictureBorder,
                   const TRect& iconRect, TOpacity opacity);
// The height of one row of a four-row strip (0 below 4 pixels).
constexpr int32_t StripRowHeight(TSize stripSize) { return stripSize.cy / 4; }

// A disabled button's or check box's caption is drawn at half its opacity, so it reads as greyed
// on any background and in any text colour.
constexpr TOpacity DisabledCaptionOpacity(TOpacity opacity) { return static_cast<TOpacity>(opacity / 2); }

// The caption buttons of a form.
enum class TFormSysCommand { fscMinimize, fscClose };
constexpr uint32_t kScMinimize = 0xF020;
constexpr uint32_t kScClose = 0xF060;
// The WM_SYSCOMMAND a caption button posts when no click handler is assigned.
constexpr uint32_t SysCommandOf(TFormSysCommand command) {
  return command == TFormSysCommand::fscMinimize ? kScMinimize : kScClose;
}
// Its picture strip: "ICON_MIN_BTN" or "ICON_CLOSE_BTN".
std::u16string_view SysCommandPicture(TFormSysCommand command);
// Its size: the strip's width by one row; nothing for an empty strip (the size stays).
std::optional<TSize> SysCommandButtonSize(TSize stripSize);

}  // namespace vcl
