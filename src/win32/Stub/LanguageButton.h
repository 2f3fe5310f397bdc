#pragma once
// The language button of the main window's caption strip: the current language's name and a
// drop-down arrow; its menu lists the offered languages, the current one checked, and choosing
// one makes it current. What it needs from the main form is ILanguageButtonOwner.
#include <windows.h>

#include <string>
#include <vector>

#include "Project/Localizer.h"
#include "win32/Vcl/DropDownMenuButton.h"

namespace stub::win {

using TLanguageItem = project::TLocalizer::TLanguageItem;

// The languages and the switch; by default the process's localizer.
class ILanguageButtonOwner {
 public:
  virtual ~ILanguageButtonOwner() = default;
  // The languages the menu offers (display name, code).
  virtual std::vector<TLanguageItem> Languages();
  // The current language's code and display name.
  virtual std::u16string CurrentLanguage();
  virtual std::u16string LanguageName();
  // Makes a language current.
  virtual void SetLanguage(const std::u16string& code);
  // After a switch: the form re-texts itself (and the tray) in the new language.
  virtual void LanguageChanged() = 0;
};

class TLanguageButton : public vcl::win::TDropDownMenuButton {
 public:
  // One menu item per language of the owner; the caption is the current language's name. The
  // button is as wide as its caption and arrow and kLanguageButtonHeight (28) high.
  TLanguageButton(HWND parent, ILanguageButtonOwner& owner);

  // Checks the current language's item, then opens the menu below the button.
  void DropDown() override;

 protected:
  const wchar_t* ClassName() const override { return L"TLanguageButton"; }
  void CreateHandle() override;
  // CM_LOCALIZE: the caption follows the current language.
  void WndProc(vcl::win::TMessage& message) override;

 private:
  void Choose(const std::u16string& code);

  ILanguageButtonOwner& FOwner;
};

}  // namespace stub::win
