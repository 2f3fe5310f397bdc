#include "Vcl/LanguageMenu.h"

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

}  // namespace vcl
