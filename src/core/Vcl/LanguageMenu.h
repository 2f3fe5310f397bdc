#pragma once
// The language button's menu: one item per offered language (display name as caption, language
// code as name), the current one checked when it drops down.
#include <string>
#include <string_view>
#include <vector>

#include "Project/Localizer.h"
#include "Utils/Callback.h"
#include "Vcl/Canvas.h"
#include "Vcl/Font.h"
#include "Vcl/Menus.h"
#include "Vcl/UITypes.h"

namespace vcl {

// Called with the chosen item's language code and caption (the caller makes the language current
// and shows the caption on the button).
using TLanguageChosen = util::TCallback<void(const std::u16string& code, const std::u16string& caption)>;

void BuildLanguageMenu(TMenu& menu, const std::vector<project::TLocalizer::TLanguageItem>& languages,
                       const TLanguageChosen& chosen);
// Checks exactly the item whose name is the current language code.
void CheckCurrentLanguage(TMenu& menu, std::u16string_view currentLanguage);
// Where the menu pops up: the button's lower-left corner in screen coordinates.
constexpr TPoint LanguageMenuPopupPoint(TPoint clientOriginOnScreen, int32_t buttonHeight) {
  return {clientOriginOnScreen.X, clientOriginOnScreen.Y + buttonHeight};
}

// The language button in the caption strip: as wide as its caption (the current language's name,
// one line in the button's font) plus the drop-down arrow with its 6-pixel gap and 3 pixels at
// each side, 28 pixels high so that it sits inside the 34-pixel strip. A click on the caption or on
// the arrow opens the menu.
constexpr int32_t kLanguageButtonHeight = 28;
constexpr int32_t kLanguageButtonFontHeight = -14;
constexpr int32_t kDropDownArrowGap = 6;
// Room at each side of a drop-down button's text and arrow, so that its focus cue (drawn along the
// button's edges) stays clear of both at every scale.
constexpr int32_t kDropDownSidePadding = 3;
constexpr std::u16string_view kDropDownArrowPicture = u"ICON_ARROW_DOWN_BTN";
// arrowStripSize: the arrow's four-row strip; one row is the arrow.
TSize LanguageButtonSize(ICanvas& canvas, std::u16string_view caption, const TFontDesc& font, TSize arrowStripSize);

}  // namespace vcl
