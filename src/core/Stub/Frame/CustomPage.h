#pragma once
// What every wizard page shares: its kind, the description of a child control as data (the Win32
// page creates its controls from these), the page font and the page's close query.
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "Vcl/CustomControl.h"
#include "Vcl/Font.h"
#include "Vcl/FontSpec.h"
#include "Vcl/UITypes.h"

namespace stub::frame {

// The pages the main form shows, in the order of a run.
enum class TPageKind { pkStart, pkProgress };

enum class TControlKind { ckPanel, ckImage, ckHtmlLabel, ckButton, ckCheckBox };

// One child control as the page builds it. Sizes left at kUnset keep the control's default.
constexpr int32_t kUnset = -1;
struct TControlSpec {
  TControlKind Kind = TControlKind::ckPanel;
  std::u16string_view Name;  // language-table key of its text; empty = no text
  int32_t Left = kUnset;
  int32_t Top = kUnset;
  int32_t Width = kUnset;
  int32_t Height = kUnset;
  vcl::TControlAlign Align = vcl::TControlAlign::allNone;
  vcl::TMargins Margins;
  vcl::TFontSpec Font;
  bool LinksUnderlined = false;  // HTML labels: the links font is the font, underlined
  std::u16string_view Picture;   // picture resource; empty = none
  int32_t PictureBorder = 0;
  bool Center = false;
  bool WordWrap = false;
  bool AutoWidth = false;
  bool AutoHeight = false;
  int32_t LineSpace = 0;
  vcl::TColor BackgroundColor = vcl::clNone;  // clNone = the parent's
  bool Checked = false;                       // check boxes
};
static_assert(std::is_trivially_copyable_v<TControlSpec>, "control descriptions are plain data");

// The page's own font: the theme face at height -13.
constexpr int32_t kPageFontHeight = -13;
constexpr vcl::TFontSpec PageFont() {
  vcl::TFontSpec font;
  font.Height = kPageFontHeight;
  return font;
}
// A copy of a font with another height and, unless clNone, another colour.
vcl::TFontDesc FontWith(vcl::TFontDesc font, int32_t height, vcl::TColor color = vcl::clNone);
constexpr vcl::TFontSpec FontWith(vcl::TFontSpec font, int32_t height, vcl::TColor color = vcl::clNone) {
  font.Height = height;
  if (color != vcl::clNone) font.Color = color;
  return font;
}

// The page itself: a panel sized by its content, created hidden.
TControlSpec PageSpec();

// A page may always be closed; the main form still asks the user (its close question).
constexpr bool PageCloseQuery() { return true; }

}  // namespace stub::frame
