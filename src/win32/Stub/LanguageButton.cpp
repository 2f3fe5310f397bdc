#include "LanguageButton.h"

#include "Vcl/LanguageMenu.h"
#include "win32/Vcl/ToolkitMessages.h"

namespace stub::win {

std::vector<TLanguageItem> ILanguageButtonOwner::Languages() { return project::TLocalizer::Languages(); }

std::u16string ILanguageButtonOwner::CurrentLanguage() { return project::TLocalizer::CurrentLanguage(); }

std::u16string ILanguageButtonOwner::LanguageName() { return project::TLocalizer::LanguageName(); }

void ILanguageButtonOwner::SetLanguage(const std::u16string& code) { project::TLocalizer::SetLanguage(code); }

TLanguageButton::TLanguageButton(HWND parent, ILanguageButtonOwner& owner)
    : TDropDownMenuButton(parent), FOwner(owner) {
  FOldSize.cy = vcl::kLanguageButtonHeight;
  vcl::win::TPopupMenu& menu = IconDropDownMenu();
  vcl::BuildLanguageMenu(menu, FOwner.Languages(),
                         [this](const std::u16string& code, const std::u16string&) { Choose(code); });
  // The items are named by language code, which is no message key: a re-localized menu keeps
  // each language's own name.
  menu.SetTextSource([this](const std::u16string& code) {
    for (const TLanguageItem& language : FOwner.Languages())
      if (language.ShortName == code) return language.Name;
    return code;
  });
}

void TLanguageButton::CreateHandle() {
  TDropDownMenuButton::CreateHandle();
  SetCaption(FOwner.LanguageName());
  AdjustWidth();
}

void TLanguageButton::DropDown() {
  vcl::CheckCurrentLanguage(IconDropDownMenu(), FOwner.CurrentLanguage());
  TDropDownMenuButton::DropDown();
}

void TLanguageButton::Choose(const std::u16string& code) {
  FOwner.SetLanguage(code);
  // The name of the language that is current now (a table that cannot be loaded leaves another).
  SetCaption(FOwner.LanguageName());
  FOwner.LanguageChanged();
}

void TLanguageButton::WndProc(vcl::win::TMessage& message) {
  if (message.Msg == vcl::win::CM_LOCALIZE) {
    SetCaption(FOwner.LanguageName());
    message.Result = 0;
    return;
  }
  TDropDownMenuButton::WndProc(message);
}

}  // namespace stub::win
