/*
 * Decides the setup window's keyboard and screen-reader behaviour with plain functions. NextFocus
 * walks a Tab order such as the one WelcomeFocusOrder builds. KeyAction maps a key and the focused
 * control's kind to an action. AccessibleRole, AccessibleState and AccessibleName give what MSAA
 * reports for a control. None of them keeps state: the caller holds the order, the focused index
 * and the controls.
 */
#include "Vcl/MainFormKeyboard.h"

namespace vcl {

int32_t NextFocus(const std::vector<TFocusItem>& order, int32_t current, bool backward) {
  const auto count = static_cast<int32_t>(order.size());
  if (count == 0) return -1;
  int32_t index = current;
  // An out-of-range current, such as -1, starts at the opposite end. With 4 items, forward sets
  // index 3 and the first step wraps to 0; backward sets 0 and the first step goes to 3.
  if (index < 0 || index >= count) index = backward ? 0 : count - 1;  // so the first step lands on an end
  // The loop takes at most count steps, so each item, the starting one included, is tried once
  // before -1 says none is visible and enabled.
  for (int32_t step = 0; step < count; ++step) {
    index = backward ? (index + count - 1) % count : (index + 1) % count;
    if (order[index].Visible && order[index].Enabled) return index;
  }
  return -1;
}

std::vector<TFocusItem> WelcomeFocusOrder(bool languageButtonVisible, bool hasOfferCheckBox, int32_t linkCount) {
  std::vector<TFocusItem> order;
  // Only the language button's visibility comes from the caller, and every item starts enabled.
  // With two links, the links get the ids wfFirstLink and wfFirstLink + 1.
  order.push_back({wfLanguageButton, TFocusKind::fkDropDownButton, languageButtonVisible, true});
  order.push_back({wfStart, TFocusKind::fkButton});
  order.push_back({wfCancel, TFocusKind::fkButton});
  if (hasOfferCheckBox) order.push_back({wfOfferCheckBox, TFocusKind::fkCheckBox});
  for (int32_t link = 0; link < linkCount; ++link) order.push_back({wfFirstLink + link, TFocusKind::fkLink});
  return order;
}

TKeyAction KeyAction(uint32_t virtualKey, bool shift, bool alt, const TKeyContext& context) {
  const bool dropDown = context.Focused == TFocusKind::fkDropDownButton;
  switch (virtualKey) {
    case kVkTab:
      if (alt) return TKeyAction::kaNone;  // the system's window switch
      return shift ? TKeyAction::kaFocusPrevious : TKeyAction::kaFocusNext;
    case kVkReturn:
      if (dropDown) return TKeyAction::kaOpenMenu;
      // A focused check box, or no focus at all, falls through to the page's default button.
      if (context.Focused == TFocusKind::fkButton || context.Focused == TFocusKind::fkLink)
        return TKeyAction::kaActivateFocused;
      return context.HasDefaultButton ? TKeyAction::kaDefaultButton : TKeyAction::kaNone;
    case kVkSpace:
      if (alt) return TKeyAction::kaSystemMenu;
      if (dropDown) return TKeyAction::kaOpenMenu;
      return context.Focused ? TKeyAction::kaActivateFocused : TKeyAction::kaNone;
    case kVkEscape:
      return TKeyAction::kaCloseRequest;
    case kVkDown:
    case kVkF4:
      if (virtualKey == kVkF4 && alt) return TKeyAction::kaNone;  // Alt+F4 stays the system's close
      return dropDown ? TKeyAction::kaOpenMenu : TKeyAction::kaNone;
    default:
      return TKeyAction::kaNone;
  }
}

int32_t AccessibleRole(TFocusKind kind) {
  switch (kind) {
    case TFocusKind::fkButton:
      return kRolePushButton;
    case TFocusKind::fkDropDownButton:
      return kRoleButtonMenu;
    case TFocusKind::fkCheckBox:
      return kRoleCheckButton;
    case TFocusKind::fkLink:
      return kRoleLink;
  }
  return kRoleStaticText;
}

uint32_t AccessibleState(TFocusKind kind, bool enabled, bool focused, bool checked) {
  // Example: an enabled, focused, checked check box gives 0x100000 | 0x4 | 0x10 = 0x100014.
  uint32_t state = enabled ? kStateFocusable : kStateUnavailable;
  if (focused) state |= kStateFocused;
  if (kind == TFocusKind::fkCheckBox && checked) state |= kStateChecked;
  if (kind == TFocusKind::fkDropDownButton) state |= kStateHasPopup;
  if (kind == TFocusKind::fkLink) state |= kStateLinked;
  return state;
}

namespace {

bool IsLineBreakTag(std::u16string_view tag) {
  // "<br>", "<br/>", "</br>", any case
  size_t i = 1;
  if (i < tag.size() && tag[i] == u'/') ++i;
  if (i + 2 > tag.size()) return false;
  const char16_t b = tag[i], r = tag[i + 1];
  if ((b != u'b' && b != u'B') || (r != u'r' && r != u'R')) return false;
  const char16_t after = i + 2 < tag.size() ? tag[i + 2] : u'>';
  return after == u'>' || after == u'/' || after == u' ';
}

}  // namespace

std::u16string AccessibleName(std::u16string_view caption) {
  std::u16string name;
  bool pendingSpace = false;
  auto put = [&](char16_t c) {
    // Blanks and control characters only mark a space, which is written before the next visible
    // character. A blank at the start, or after the last visible character, is never written.
    if (c <= u' ') {
      pendingSpace = !name.empty();
      return;
    }
    if (pendingSpace) name.push_back(u' ');
    pendingSpace = false;
    name.push_back(c);
  };
  size_t i = 0;
  while (i < caption.size()) {
    // A '<' with no later '>' is kept as text. Example: "  Accept<br>the  terms " reads as "Accept
    // the terms".
    if (caption[i] == u'<') {
      const size_t close = caption.find(u'>', i + 1);
      if (close != std::u16string_view::npos) {
        if (IsLineBreakTag(caption.substr(i, close - i + 1))) put(u' ');
        i = close + 1;
        continue;
      }
    }
    put(caption[i++]);
  }
  return name;
}

}  // namespace vcl
