// TCustomForm's keyboard: the focus order over the controls' stops and what each key does (the
// core's KeyAction decides).
#include <algorithm>
#include <utility>

#include "Form.h"
#include "Vcl/MainFormKeyboard.h"

namespace vcl::win {
namespace {

// Depth-first, parent before children. A control already collected is skipped with its subtree, so
// one reached twice appears once.
void CollectTree(const TControl& parent, std::vector<TControl*>& out) {
  for (TControl* child : parent.Controls()) {
    if (std::find(out.begin(), out.end(), child) != out.end()) continue;
    out.push_back(child);
    CollectTree(*child, out);
  }
}

// Shown and enabled, with every window up to the form: a control on a hidden page is skipped
// even while the form itself is not on the screen yet.
bool Usable(HWND window, HWND form) {
  // Walks up the parent chain; the form's own state is not checked.
  for (HWND w = window; w && w != form; w = GetParent(w)) {
    if ((GetWindowLongPtrW(w, GWL_STYLE) & WS_VISIBLE) == 0 || !IsWindowEnabled(w)) return false;
  }
  return true;
}

// Bits of a key message's lParam: bit 29 is Alt held, bit 30 is the key's previous state, which is
// set on auto-repeat.
constexpr LPARAM kAltDown = LPARAM{1} << 29;
constexpr LPARAM kRepeated = LPARAM{1} << 30;

}  // namespace

bool TCustomForm::CancelAction() {
  // Posted rather than sent, so closing happens after the key handling returns. The result is true
  // only when the post succeeded.
  return Handle() && PostMessageW(Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
}

std::vector<TControl*> TCustomForm::FocusOrder() const {
  std::vector<TControl*> order;
  CollectTree(*this, order);
  // Adds controls inside the form's window that are not in the tree, in AllControls' order.
  // IsChild excludes controls of other windows.
  for (TControl* control : AllControls()) {
    if (control == this || !control->Handle() || !IsChild(Handle(), control->Handle())) continue;
    if (std::find(order.begin(), order.end(), control) == order.end()) order.push_back(control);
  }
  // Controls with no stops or no window get no place in the order.
  std::erase_if(order, [](const TControl* control) { return control->FocusStopCount() == 0 || !control->Handle(); });
  return order;
}

bool TCustomForm::FocusNext(bool backward) {
  // Each control's stops are laid out one after another: if A has 2 stops and B has 1, indices 0
  // and 1 are A's and 2 is B's. places maps an index back to its control and stop.
  std::vector<TFocusItem> stops;
  std::vector<std::pair<TControl*, int32_t>> places;
  int32_t current = -1;
  for (TControl* control : FocusOrder()) {
    const bool usable = Usable(control->Handle(), Handle());
    const int32_t focused = control->FocusedStop();
    for (int32_t stop = 0; stop < control->FocusStopCount(); ++stop) {
      // If more than one control reports a focused stop, the last one in the order sets current.
      if (stop == focused) current = static_cast<int32_t>(stops.size());
      stops.push_back({static_cast<int32_t>(stops.size()), control->FocusStopKind(stop), usable, true});
      places.emplace_back(control, stop);
    }
  }
  // A negative result means no usable stop, and the focus stays where it is.
  const int32_t next = NextFocus(stops, current, backward);
  if (next < 0) return false;
  places[static_cast<size_t>(next)].first->SetFocusStop(places[static_cast<size_t>(next)].second);
  return true;
}

bool TCustomForm::DialogKey(const MSG& message) {
  if (!Handle() || (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)) return false;
  TControl* focused = ControlByHandle(GetFocus());
  // A focused control outside this form is treated as no focus.
  if (focused && !IsChild(Handle(), focused->Handle())) focused = nullptr;
  const int32_t stop = focused ? focused->FocusedStop() : -1;
  TKeyContext context;
  if (stop >= 0) context.Focused = focused->FocusStopKind(stop);
  // Always true here; whether Enter does anything is left to DefaultAction.
  context.HasDefaultButton = true;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool alt = (message.lParam & kAltDown) != 0;
  // A held key repeats: it moves the focus on, but presses nothing twice.
  const bool repeated = (message.lParam & kRepeated) != 0;
  switch (KeyAction(static_cast<uint32_t>(message.wParam), shift, alt, context)) {
    case TKeyAction::kaFocusNext:
      FocusNext(false);
      return true;
    case TKeyAction::kaFocusPrevious:
      FocusNext(true);
      return true;
    case TKeyAction::kaActivateFocused:
    case TKeyAction::kaOpenMenu:
      // An auto-repeated key still counts as used but activates nothing again.
      if (!repeated) focused->ActivateStop(stop);
      return true;
    case TKeyAction::kaDefaultButton:
      // A held Enter or Esc acts once; its repeats are swallowed.
      return repeated || DefaultAction();
    case TKeyAction::kaCloseRequest:
      return repeated || CancelAction();
    case TKeyAction::kaSystemMenu:
    case TKeyAction::kaNone:
      // False leaves the key to the system, e.g. Alt+Space for the system menu.
      return false;
  }
  return false;
}

}  // namespace vcl::win
