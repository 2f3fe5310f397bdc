#pragma once
// The notification-area icon's rules: decoding its callback message, the setup's tray menu with
// its enable/visible rules, and the tooltip text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Utils/Callback.h"
#include "Vcl/Menus.h"

namespace vcl {

constexpr uint32_t kTrayCallbackMessage = 1282;  // WM_USER + 258
constexpr uint32_t kNinBalloonUserClick = 1029;
constexpr size_t kTrayHintMaxLength = 127;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// What the icon's window does for a decoded callback; implemented by the Win32 tray icon.
class ITrayIconEvents {
 public:
  virtual ~ITrayIconEvents() = default;
  virtual void MouseDown(TMouseButton button) = 0;
  virtual void MouseUp(TMouseButton button) = 0;
  virtual void Click() = 0;
  virtual void DblClick() = 0;
  virtual void BaloonClick() = 0;
  // Right button up with a non-empty popup menu: foreground the window that owns the menu (the
  // one TrackPopupMenuEx is given; otherwise the menu stays open when the user clicks elsewhere),
  // then either the popup is shown (one pending message dispatched first) or, while one is
  // already open, the message goes to the default handling.
  virtual bool PopupHasItems() = 0;
  virtual void ForegroundMainWindow() = 0;
  virtual void ShowPopup() = 0;  // modal: returns when the menu closes
  virtual void DefaultHandling() = 0;
  // After the popup closed: WM_NULL posted to the menu's owner, so the next click on the icon
  // opens the menu again at once.
  virtual void PopupClosed() {}
};

// The callback message's mouse part (its lParam). Keeps the pressed flag and the popup guard.
class TTrayCallback {
 public:
  void Handle(uint32_t mouseMessage, ITrayIconEvents& events);
  bool IsPopupShowing() const { return FIsPopupShowing; }

 private:
  bool FMousePressed = false;
  bool FIsPopupShowing = false;
};

// The tooltip as the shell takes it: at most 127 UTF-16 units, not ending in half a surrogate pair.
std::u16string TrayHintText(std::u16string_view hint);

// Markup tags (<...>) removed from a text; a "<" without a closing ">" stays as it is.
std::u16string StripMarkup(std::u16string_view text);

// The setup's tray menu. Item names are the message keys their captions come from.
namespace tray {
constexpr std::u16string_view kHideShowItem = u"HideShowItem";
constexpr std::u16string_view kSeparator0 = u"SEPARATOR0";  // under HideShowItem
constexpr std::u16string_view kSeparator1 = u"SEPARATOR1";
constexpr std::u16string_view kPauseKey = u"MSG_TRAY_MENU_COMMAND_PAUSE";
constexpr std::u16string_view kResumeKey = u"MSG_TRAY_MENU_COMMAND_RESUME";
constexpr std::u16string_view kExitKey = u"MSG_TRAY_MENU_COMMAND_EXIT";
constexpr std::u16string_view kShowKey = u"MSG_TRAY_MENU_COMMAND_SHOW";
constexpr std::u16string_view kHideKey = u"MSG_TRAY_MENU_COMMAND_HIDE";
constexpr std::u16string_view kDownloadingKey = u"MSG_PROGRESS_STATUS_DOWNLOADING";
constexpr std::u16string_view kInstallingKey = u"MSG_PROGRESS_STATUS_INSTALLING";
constexpr std::u16string_view kTitleKey = u"MSG_MAIN_WINDOW_TITLE";
// The main form's commands.
constexpr uint32_t kCommandPauseResume = 201;
constexpr uint32_t kCommandExit = 202;
}  // namespace tray

using TTextOf = util::TCallback<std::u16string(const std::u16string& key)>;

struct TMainTrayMenuEvents {
  util::TCallback<void()> toggleMainWindow;
  util::TCallback<void(uint32_t command)> postCommand;  // WM_COMMAND to the main form
};

// Fills an empty menu: HideShowItem (default), separator, Pause and Resume (hidden), SEPARATOR1
// (hidden), Exit.
void BuildMainTrayMenu(TMenu& menu, const TMainTrayMenuEvents& events);

// The facts the tray menu and tooltip follow.
struct TMainTrayState {
  int32_t installerState = 0;  // 1 downloading, 2 stop requested, 3 stopped, 4 installing, 5 finished
  bool dialogShown = false;    // the exit question is open
  bool mainWindowVisible = false;
  bool onProgressPage = false;
  std::optional<int32_t> progressPercent;  // the progress page's percentage, when the page exists
  bool canShowWindow = true;  // false in a silent run: the form has no page and is never shown
};

// UpdateMenu without its hint part: visibility, enabling and the show/hide caption. Without a
// window to show (a silent run) the menu has no Show/Hide item; pause, resume and exit remain.
void UpdateMainTrayMenu(TMenu& menu, const TMainTrayState& state, const TTextOf& textOf);
// UpdateHint: the window title (markup removed), on the progress page followed by "\r" and the
// status line with the percentage ("57%"): downloading below state 4, installing in state 4.
std::u16string MainTrayHint(const TMainTrayState& state, const TTextOf& textOf);

// The icon is there from the main form's creation unless /HideTrayIcon hides it.
constexpr bool MainTrayIconVisible(bool hideTrayIconSwitch) { return !hideTrayIconSwitch; }

// The shell's broadcasts that ask for the icon again: "TaskbarCreated" when the shell (re)starts,
// which reaches the icon's hidden window, and "TaskbarButtonCreated". Both are registered messages
// the icon's window must let through the message filter, as the stub runs elevated.
constexpr std::u16string_view kTaskbarCreatedMessage = u"TaskbarCreated";
constexpr std::u16string_view kTaskbarButtonCreatedMessage = u"TaskbarButtonCreated";
// Whether a message of the icon's window re-adds it: one of the two (a registration that failed,
// 0, matches nothing) while the icon is visible.
bool TrayIconReAdds(uint32_t message, uint32_t taskbarCreated, uint32_t taskbarButtonCreated, bool visible);

// Whether an icon click toggles the main window. A double click (down, up, double click, up)
// toggles once, with its first click; the double click itself does not toggle again.
// Without a window to show (a silent run) no click toggles.
constexpr bool MainTrayClickToggles(bool canShowWindow = true) { return canShowWindow; }
constexpr bool MainTrayDblClickToggles() { return false; }

}  // namespace vcl
