// Popup menus: the tray's kind of menu with a default (bold) item, a checked one, a disabled one
// and separators, open over its window.
#include "Scene.h"
#include "win32/Vcl/Menus.h"

namespace gallery {
namespace {

using vcl::win::TMenuItem;
using vcl::win::TMenuSeparator;
using vcl::win::TPopupMenu;

TMenuItem* AddItem(TPopupMenu& menu, const char16_t* caption) {
  auto* item = menu.AddItem(std::make_unique<TMenuItem>());
  item->SetCaption(caption);
  return item;
}

void BuildMenu(HWND, TSceneObjects& objects) {
  auto* menu = objects.Add(std::make_unique<TPopupMenu>());
  AddItem(*menu, u"Hide window")->SetDefault(true);
  menu->AddItem(std::make_unique<TMenuSeparator>());
  AddItem(*menu, u"Pause download")->SetChecked(true);
  AddItem(*menu, u"Resume download")->SetEnabled(false);
  menu->AddItem(std::make_unique<TMenuSeparator>());
  AddItem(*menu, u"Exit setup");
}

vcltest::TPixels CaptureOpenMenu(HWND host, TSceneObjects& objects) {
  auto* menu = static_cast<TPopupMenu*>(objects.Keep.front().get());
  RECT hostRect{};
  GetWindowRect(host, &hostRect);
  return CaptureWithOpenMenu(host, [&] { menu->Show({hostRect.left + Scaled(24), hostRect.top + Scaled(16)}); });
}

const TSceneRegistration kPopupMenu({L"popup-menu", 260, 170, BuildMenu, CaptureOpenMenu});

}  // namespace
}  // namespace gallery
