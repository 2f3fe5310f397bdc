#pragma once
// A font as a page's table of controls states it: constants only, the face a literal, so that a
// table of control descriptions is plain data and builds no strings until a control takes its font.
#include <cstdint>
#include <string_view>

#include "Stub/uThemes.h"
#include "Vcl/Font.h"
#include "Vcl/UITypes.h"

namespace vcl {

struct TFontSpec {
  int32_t Height = stub::ThemeFontHeight;
  std::u16string_view Name;  // empty = the theme's face
  TColor Color = clNone;

  // The full description, where a control takes its font.
  operator TFontDesc() const;  // NOLINT(google-explicit-constructor)
};

}  // namespace vcl
