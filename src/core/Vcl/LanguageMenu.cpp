#include "Vcl/LanguageMenu.h"

#include "Vcl/Button.h"
#include "Vcl/Labels.h"

namespace vcl {

void BuildLanguageMenu(TMenu& menu, const std::vector<project::TLocalizer::TLanguageItem>& languages,
                       const TLanguageChosen& chosen) {
  for (const project::TLocalizer::TLanguageItem& language : languages) {
    auto item = std::make_unique<TMenuItem>([chosen](TMenuItem& sender) {
      if (chosen) chosen(sender.Name(), sender.Caption());
    });
    item->SetCaption(language.Name);
    item->SetName(language.ShortName);
    menu.Add(std::move(item));
  }
}

void CheckCurrentLanguage(TMenu& menu, std::u16string_view currentLanguage) {
  for (int32_t i = 0; i < menu.Count(); ++i) {
    TMenuItem* item = menu.GetItem(i);
    item->SetChecked(item->Name() == currentLanguage);
  }
}

TSize LanguageButtonSize(ICanvas& canvas, std::u16string_view caption, const TFontDesc& font, TSize arrowStripSize) {
  TLabelIconLayout arrow;
  arrow.PictureSize = {arrowStripSize.cx, StripRowHeight(arrowStripSize)};
  arrow.Margin = {kDropDownArrowGap, 0, 0, 0};
  arrow.HorizontalAlign = THorizontalAlign::haRigh;
  canvas.SelectFont(font);
  TRect unbounded{0, 0, 0, 0};
  const TSize content = LabelContentSize(canvas, caption, unbounded, dtSingleLine | dtLeft | dtVCenter, arrow);
  return {content.cx + 2 * kDropDownSidePadding, kLanguageButtonHeight};
}

}  // namespace vcl
