#pragma once
// Keyboard and screen-reader access of the setup window: the focus order, what each key does and
// the name, role and state a control exposes. The Win32 form routes keys through these.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

// Virtual-key codes (VK_*).
constexpr uint32_t kVkTab = 0x09;
constexpr uint32_t kVkReturn = 0x0D;
constexpr uint32_t kVkEscape = 0x1B;
constexpr uint32_t kVkSpace = 0x20;
constexpr uint32_t kVkUp = 0x26;
constexpr uint32_t kVkDown = 0x28;
constexpr uint32_t kVkF4 = 0x73;

enum class TFocusKind { fkButton, fkDropDownButton, fkCheckBox, fkLink };

struct TFocusItem {
  int32_t Id = 0;  // the caller's name for the control
  TFocusKind Kind = TFocusKind::fkButton;
  bool Visible = true;
  bool Enabled = true;
};

// The index that takes the focus after `current` (-1: none focused) in Tab order, or before it
// with Shift+Tab, wrapping around and skipping hidden and disabled controls; -1 when none can.
int32_t NextFocus(const std::vector<TFocusItem>& order, int32_t current, bool backward);

// The welcome page's controls in Tab order: language button, Start, Cancel, the offer check box,
// the licence notice's links.
enum TWelcomeFocusId : int32_t {
  wfLanguageButton = 1,
  wfStart,
  wfCancel,
  wfOfferCheckBox,
  wfFirstLink,  // the links follow with consecutive ids
};
std::vector<TFocusItem> WelcomeFocusOrder(bool languageButtonVisible, bool hasOfferCheckBox, int32_t linkCount);

enum class TKeyAction {
  kaNone,
  kaFocusNext,
  kaFocusPrevious,
  kaActivateFocused,  // press the button, toggle the check box, open the link
  kaDefaultButton,    // Start on the welcome page
  kaOpenMenu,         // the language button's menu
  kaCloseRequest,     // as the caption's close button (SC_CLOSE)
  kaSystemMenu,       // Alt+Space
};
struct TKeyContext {
  std::optional<TFocusKind> Focused;  // nothing focused
  bool HasDefaultButton = false;      // the page has a default button (Start)
};
// Tab/Shift+Tab move the focus; Enter activates a focused button or link and otherwise presses the
// default button; Space activates the focused control; Down, Alt+Down and F4 open a focused
// drop-down's menu (Enter and Space too); Esc asks to close; Alt+Space opens the system menu.
TKeyAction KeyAction(uint32_t virtualKey, bool shift, bool alt, const TKeyContext& context);

// MSAA roles and states.
constexpr int32_t kRoleLink = 0x1E;
constexpr int32_t kRoleStaticText = 0x29;
constexpr int32_t kRolePushButton = 0x2B;
constexpr int32_t kRoleCheckButton = 0x2C;
constexpr int32_t kRoleButtonMenu = 0x39;
constexpr uint32_t kStateUnavailable = 0x1;
constexpr uint32_t kStateFocused = 0x4;
constexpr uint32_t kStateChecked = 0x10;
constexpr uint32_t kStateFocusable = 0x100000;
constexpr uint32_t kStateLinked = 0x400000;
constexpr uint32_t kStateHasPopup = 0x40000000;

int32_t AccessibleRole(TFocusKind kind);
uint32_t AccessibleState(TFocusKind kind, bool enabled, bool focused, bool checked);
// A control's name as a screen reader reads it: its caption with the markup removed (a line
// break tag reads as a space), runs of blanks and line breaks as one space, trimmed.
std::u16string AccessibleName(std::u16string_view caption);

}  // namespace vcl
