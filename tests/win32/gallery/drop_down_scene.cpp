// Drop-down menu buttons as the caption strip shows the language button: normal and disabled, with
// the pointer over one, pressed, and with its menu open below it.
#include "Scene.h"
#include "win32/Vcl/DropDownMenuButton.h"

namespace gallery {
namespace {

using vcl::win::TDropDownMenuButton;

// The language button of the caption strip, its menu listing the languages.
TDropDownMenuButton& Add(TSceneControls& buttons, HWND host, const char16_t* caption, int32_t left) {
  auto& button = AddControl<TDropDownMenuButton>(buttons, host, {left, 3, left + 40, 31}, ThemeFont(-14, 0x333333),
                                                 caption);
  const char16_t* languages[] = {u"English", u"Español", u"Deutsch", u"Français", u"Italiano", u"Português"};
  for (const char16_t* language : languages) {
    auto* item = button.IconDropDownMenu().AddItem(std::make_unique<vcl::win::TMenuItem>());
    item->SetCaption(language);
    item->SetChecked(std::u16string_view(language) == caption);
  }
  return button;
}

void BuildStates(HWND host, TSceneObjects& objects) {
  auto& buttons = *objects.Add(std::make_unique<TSceneControls>());
  Add(buttons, host, u"English", 16);
  Add(buttons, host, u"Português", 120);
  Add(buttons, host, u"Deutsch", 240).SetEnabled(false);
}

// One button with the pointer over it; pressed presses it too.
void BuildPointed(HWND host, TSceneObjects& objects, bool pressed) {
  auto& buttons = *objects.Add(std::make_unique<TSceneControls>());
  TDropDownMenuButton& button = Add(buttons, host, u"Français", 16);
  RECT rect{};
  GetWindowRect(button.Handle(), &rect);
  SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  const LPARAM centre = MAKELPARAM((rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2);
  SendMessageW(button.Handle(), WM_MOUSEMOVE, 0, centre);
  if (pressed) SendMessageW(button.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, centre);
}

void BuildOne(HWND host, TSceneObjects& objects) {
  Add(*objects.Add(std::make_unique<TSceneControls>()), host, u"Deutsch", 16);
}

vcltest::TPixels CaptureOpenMenu(HWND host, TSceneObjects& objects) {
  auto* buttons = static_cast<TSceneControls*>(objects.Keep.front().get());
  return CaptureWithOpenMenu(host, [buttons] { static_cast<TDropDownMenuButton*>(buttons->Items.front().get())->DropDown(); });
}

const TSceneRegistration kStates({L"drop-down-buttons", 340, 34, BuildStates, {}});
const TSceneRegistration kHover({L"drop-down-button-mouse-over", 140, 34,
                                  [](HWND host, TSceneObjects& objects) { BuildPointed(host, objects, false); }, {}});
const TSceneRegistration kPressed({L"drop-down-button-pressed", 140, 34,
                                    [](HWND host, TSceneObjects& objects) { BuildPointed(host, objects, true); }, {}});
const TSceneRegistration kOpen({L"drop-down-menu", 140, 34, BuildOne, CaptureOpenMenu});

}  // namespace
}  // namespace gallery
