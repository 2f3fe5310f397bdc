#include "Button.h"

#include "Stub/uGlobals.h"

namespace vcl::win {

TButton::TButton(HWND owner) : TMouseStateLabel(owner), FPicture(std::make_unique<TBitmap>()) {
  SetHorizontalAlign(THorizontalAlign::haCenter);
  SetVerticalAlign(TVerticalAlign::vaCenter);
}

void TButton::SetPicture(std::unique_ptr<TBitmap> picture) {
  FPicture = picture ? std::move(picture) : std::make_unique<TBitmap>();
  Invalidate();
}

void TButton::SetPictureBorder(int32_t border) {
  if (border == FPictureBorder) return;
  FPictureBorder = border;
  Invalidate();
}

void TButton::DrawContent(ICanvas& canvas, const TRect& rect) {
  DrawButtonStrip(canvas, *FPicture, State(), FPictureBorder, rect, Opacity());
  TMouseStateLabel::DrawContent(canvas, rect);
}

TSysCommandButton::TSysCommandButton(HWND formHandle, TFormSysCommand command)
    : TButton(formHandle), FCommand(command), FFormHandle(formHandle) {
  SetPicture(std::make_unique<TBitmap>(std::u16string(SysCommandPicture(command))));
  if (const auto size = SysCommandButtonSize(Picture().Size())) FOldSize = *size;
}

void TSysCommandButton::CreateHandle() {
  TButton::CreateHandle();
  SyncSystemMenu(Enabled());
}

HWND TSysCommandButton::FormHandle() const {
  return FFormHandle ? FFormHandle : reinterpret_cast<HWND>(stub::MainWindowHandle.load());
}

void TSysCommandButton::Click() {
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

void TSysCommandButton::DoSetEnabled(bool value) {
  TButton::DoSetEnabled(value);
  SyncSystemMenu(value);
}

void TSysCommandButton::DoSetVisible(bool value) {
  TButton::DoSetVisible(value);
  SyncSystemMenu(value && Enabled());
}

}  // namespace vcl::win
