/*
 * Implements TButton, whose content draws its state's part of the picture strip and then the
 * caption, and TSysCommandButton, which stands for a form's minimize or close command. The command
 * button keeps the matching system-menu item enabled along with itself. It answers accessibility
 * queries as a push button named from that menu. On click it posts WM_SYSCOMMAND unless a click
 * handler is set. Its form falls back to the main window's handle when none was given.
 */
#include "Button.h"

#include "Stub/uGlobals.h"
#include "Vcl/FocusCue.h"
#include "WideString.h"

namespace vcl::win {

TButton::TButton(HWND owner) : TMouseStateLabel(owner), FPicture(std::make_unique<TBitmap>()) {
  SetHorizontalAlign(THorizontalAlign::haCenter);
  SetVerticalAlign(TVerticalAlign::vaCenter);
}

void TButton::SetPicture(std::unique_ptr<TBitmap> picture) {
  // A null picture is replaced by an empty TBitmap, so FPicture is never null and DrawContent can
  // dereference it without a check.
  FPicture = picture ? std::move(picture) : std::make_unique<TBitmap>();
  Invalidate();
}

void TButton::SetPictureBorder(int32_t border) {
  if (border == FPictureBorder) return;
  FPictureBorder = border;
  Invalidate();
}

void TButton::DrawContent(ICanvas& canvas, const TRect& rect) {
  // The strip goes down first so that the base class draws the caption on top of it.
  DrawButtonStrip(canvas, *FPicture, State(), FPictureBorder, rect, Opacity());
  TMouseStateLabel::DrawContent(canvas, rect);
}

TRect TButton::FocusCueRect(ICanvas&, const TRect& rect) const { return InsetFocusCue(rect, 3); }

TSysCommandButton::TSysCommandButton(HWND formHandle, TFormSysCommand command)
    : TButton(formHandle), FCommand(command), FFormHandle(formHandle) {
  SetPicture(std::make_unique<TBitmap>(std::u16string(SysCommandPicture(command))));
  // FOldSize is set only when SysCommandButtonSize gives a size for this picture.
  if (const auto size = SysCommandButtonSize(Picture().Size())) FOldSize = *size;
}

void TSysCommandButton::CreateHandle() {
  TButton::CreateHandle();
  // The menu item is synced once the window exists, from the enabled state it was created with.
  SyncSystemMenu(Enabled());
}

void TSysCommandButton::CreateParams(TWindowParams& params) {
  TButton::CreateParams(params);
  params.Style &= ~static_cast<DWORD>(WS_TABSTOP);
}

std::optional<TControl::TAccessibleItem> TSysCommandButton::CommandItem(int32_t child) const {
  // Only the button itself (child 0) has an item; any other child answers nothing.
  if (child != 0) return std::nullopt;
  TAccessibleItem item;
  item.Role = kRolePushButton;
  item.State = Enabled() ? 0 : kStateUnavailable;
  item.DefaultAction = u"Press";
  // The system menu's text of the same command ("&Close\tAlt+F4"): the name in the user's language.
  wchar_t text[128] = {};
  const HWND form = FormHandle();
  const HMENU menu = form ? GetSystemMenu(form, FALSE) : nullptr;
  if (menu && GetMenuStringW(menu, SysCommandOf(FCommand), text, 128, MF_BYCOMMAND) > 0) {
    std::u16string name;
    // Keeps the text before the tab and drops the '&' markers, so "&Close\tAlt+F4" becomes
    // "Close".
    for (const wchar_t* c = text; *c != L'\0' && *c != L'\t'; ++c)
      if (*c != L'&') name.push_back(static_cast<char16_t>(*c));
    item.Name = name;
  }
  // Without a form, a menu or its text, the command's English name is used.
  if (item.Name.empty()) item.Name = FCommand == TFormSysCommand::fscClose ? u"Close" : u"Minimize";
  return item;
}

HWND TSysCommandButton::FormHandle() const {
  // The main window's handle is read on every call, so one created after the button is still
  // found.
  return FFormHandle ? FFormHandle : reinterpret_cast<HWND>(stub::MainWindowHandle.load());
}

void TSysCommandButton::Click() {
  // A set handler replaces the system command completely.
  if (HasOnClick()) {
    TButton::Click();
    return;
  }
  if (const HWND form = FormHandle()) PostMessageW(form, WM_SYSCOMMAND, SysCommandOf(FCommand), 0);
}

void TSysCommandButton::SyncSystemMenu(bool enabled) {
  const HWND form = FormHandle();
  if (!form) return;
  if (const HMENU menu = GetSystemMenu(form, FALSE))
    EnableMenuItem(menu, SysCommandOf(FCommand), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_DISABLED | MF_GRAYED));
}

void TSysCommandButton::WndProc(TMessage& message) {
  switch (message.Msg) {
    // Result 0: the button counts for no focus stop, in line with the WS_TABSTOP removed in
    // CreateParams.
    case CM_FOCUSSTOPCOUNT:
      message.Result = 0;
      return;
    case CM_ACCESSIBLEITEM:
      AskedItem(message) = CommandItem(static_cast<int32_t>(message.WParam));
      return;
    case CM_ACCESSIBLEACTION:
      // Only the default action of the button itself presses it, and only while it is enabled.
      if (message.WParam == 0 && Enabled()) Click();
      return;
    default:
      break;
  }
  TButton::WndProc(message);
  // Only the notifications: after another message (a click) the control may be gone.
  if (message.Msg == CM_SETENABLED)
    SyncSystemMenu(message.WParam != 0);
  else if (message.Msg == CM_SETVISIBLE)
    SyncSystemMenu(message.WParam != 0 && Enabled());
}

}  // namespace vcl::win
