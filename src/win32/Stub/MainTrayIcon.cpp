/*
 * Builds the tray icon's menu once, then refreshes its items and tooltip from the owner's state
 * whenever the popup opens or a localize or install message arrives. Menu commands either toggle
 * the window directly or are posted as WM_COMMAND to the owner's command window, so the form
 * handles them from its own message queue.
 */
#include "MainTrayIcon.h"

#include "Project/Localizer.h"
#include "Stub/InstallMessage.h"
#include "win32/Vcl/ToolkitMessages.h"

namespace stub::win {

std::u16string IMainTrayIconOwner::Text(const std::u16string& key) {
  return project::TLocalizer::GetStringsTable()->GetValueByName(key);
}

TMainTrayIcon::TMainTrayIcon(IMainTrayIconOwner& owner)
    : FOwner(owner), FMenu(std::make_unique<vcl::win::TPopupMenu>()) {
  vcl::TMainTrayMenuEvents events;
  // canShowWindow is read at click time, not when the menu is built, so a silent run never shows
  // the window.
  events.toggleMainWindow = [this] {
    if (FOwner.MainTrayState().canShowWindow) FOwner.ToggleMainWindow();
  };
  events.postCommand = [this](uint32_t command) {
    // With no command window the command is dropped; posting keeps the form's handling out of the
    // menu's call.
    if (const HWND window = FOwner.CommandWindow()) PostMessageW(window, WM_COMMAND, command, 0);
  };
  vcl::BuildMainTrayMenu(*FMenu, events);
  FMenu->SetTextSource(TextSource());
  SetPopupMenu(FMenu.get());
  // Runs the CM_LOCALIZE branch of WndProc below, so the menu and tooltip have texts before the
  // first popup.
  Perform(vcl::win::CM_LOCALIZE, 0, 0);
}

// FMenu is destroyed after this body, so the base must stop pointing at it first.
TMainTrayIcon::~TMainTrayIcon() { SetPopupMenu(nullptr); }

vcl::TTextOf TMainTrayIcon::TextSource() {
  return [this](const std::u16string& key) { return FOwner.Text(key); };
}

void TMainTrayIcon::UpdateHint() { SetHint(vcl::MainTrayHint(FOwner.MainTrayState(), TextSource())); }

void TMainTrayIcon::UpdateMenu() {
  UpdateHint();
  vcl::UpdateMainTrayMenu(*FMenu, FOwner.MainTrayState(), TextSource());
}

void TMainTrayIcon::Click() {
  TTrayIcon::Click();
  if (vcl::MainTrayClickToggles(FOwner.MainTrayState().canShowWindow)) FOwner.ToggleMainWindow();
}

void TMainTrayIcon::DblClick() {
  TTrayIcon::DblClick();
  // The double click's first click has toggled already; a second toggle would only flash.
  if (vcl::MainTrayDblClickToggles()) FOwner.ToggleMainWindow();
}

void TMainTrayIcon::ShowPopup(vcl::TPoint point) {
  // Refreshed right before showing, so items and tooltip match the state at that moment.
  UpdateMenu();
  TTrayIcon::ShowPopup(point);
}

void TMainTrayIcon::WndProc(vcl::win::TMessage& message) {
  switch (message.Msg) {
    case vcl::win::CM_LOCALIZE:
      FMenu->Perform(vcl::win::CM_LOCALIZE, 0, 0);
      UpdateMenu();
      message.Result = 0;
      return;
    case stub::CM_INSTALLMESSAGE:
      UpdateHint();
      message.Result = 0;
      return;
    default:
      break;
  }
  TTrayIcon::WndProc(message);
}

}  // namespace stub::win
