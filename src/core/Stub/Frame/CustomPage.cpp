#include "Stub/Frame/CustomPage.h"

namespace stub::frame {

vcl::TFontDesc FontWith(vcl::TFontDesc font, int32_t height, vcl::TColor color) {
  font.Height = height;
  if (color != vcl::clNone) font.Color = color;
  return font;
}

TControlSpec PageSpec() {
  TControlSpec page;
  page.Kind = TControlKind::ckPanel;
  page.Font = PageFont();
  page.AutoHeight = true;
  return page;
}

}  // namespace stub::frame
