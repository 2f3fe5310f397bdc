#pragma once
// The setup's own tray icon: its menu (show or hide the window, pause, resume, exit), kept up to
// date before every popup, and its tooltip (the window title and, on the progress page, the
// download or installation percentage). What it needs from the main form is IMainTrayIconOwner.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Vcl/TrayIcon.h"
#include "win32/Vcl/TrayIcon.h"

namespace stub::win {

// What the tray icon asks of the main form.
class IMainTrayIconOwner {
 public:
  virtual ~IMainTrayIconOwner() = default;
  // The facts the menu and the tooltip follow: the engine's state, whether the close question is
  // open, whether the window is visible, the page and its percentage, and whether the window can
  // be shown at all (not in a silent run).
  virtual vcl::TMainTrayState MainTrayState() = 0;
  // Shows the window when it is hidden, hides it when it is shown.
  virtual void ToggleMainWindow() = 0;
  // The window the menu's commands (WM_COMMAND 201 pause or resume, 202 exit) are posted to.
  virtual HWND CommandWindow() = 0;
  // The text of a message key; the localizer's current table unless the owner says otherwise.
  virtual std::u16string Text(const std::u16string& key);
};

class TMainTrayIcon : public vcl::win::TTrayIcon {
 public:
  // Builds the menu and localizes it (menu texts, tooltip). The icon is shown by SetVisible.
  explicit TMainTrayIcon(IMainTrayIconOwner& owner);
  ~TMainTrayIcon() override;

  // The menu's items, visibility, enabling and Show/Hide caption for the owner's state; the
  // tooltip first.
  void UpdateMenu();
  // The tooltip for the owner's state.
  void UpdateHint();

  vcl::win::TPopupMenu& Menu() { return *FMenu; }

 protected:
  // A click toggles the window (once per double click; never in a silent run).
  void Click() override;
  void DblClick() override;
  void ShowPopup(vcl::TPoint point) override;
  // CM_LOCALIZE: the menu's texts, then UpdateMenu; CM_INSTALLMESSAGE: UpdateHint.
  void WndProc(vcl::win::TMessage& message) override;

 private:
  vcl::TTextOf TextSource();

  IMainTrayIconOwner& FOwner;
  std::unique_ptr<vcl::win::TPopupMenu> FMenu;
};

}  // namespace stub::win
