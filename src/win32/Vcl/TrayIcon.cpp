#include "TrayIcon.h"

#include <algorithm>
#include <iterator>

#include "User32.h"
#include "WideString.h"

namespace vcl::win {

namespace {

TPoint CursorPos() {
  POINT point{0, 0};
  GetCursorPos(&point);
  return {point.x, point.y};
}

}  // namespace

TTrayIcon::TTrayIcon()
    : FTaskbarCreated(RegisterWindowMessageW(win32::W(std::u16string(vcl::kTaskbarCreatedMessage)))),
      FTaskbarButtonCreated(RegisterWindowMessageW(win32::W(std::u16string(vcl::kTaskbarButtonCreatedMessage)))) {
  InitData();
  SetIconResource(L"MAINICON");
  // The stub runs elevated; the shell does not. Its callbacks and its restart broadcast must pass
  // the privilege filter.
  win32::User32::ChangeWindowMessageFilterEx(Handle(), vcl::kTrayCallbackMessage, MSGFLT_ALLOW);
  if (FTaskbarCreated != 0) win32::User32::ChangeWindowMessageFilterEx(Handle(), FTaskbarCreated, MSGFLT_ALLOW);
}

TTrayIcon::~TTrayIcon() {
  if (FVisible) TTrayIcon::Delete();
  FreeIcon();
}

void TTrayIcon::InitData() {
  FData = NOTIFYICONDATAW{};
  FData.cbSize = sizeof(FData);
  FData.hWnd = Handle();
  // Any number unique for the window names the icon; the window's own handle is.
  FData.uID = static_cast<UINT>(reinterpret_cast<uintptr_t>(Handle()));
  FData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  FData.uCallbackMessage = vcl::kTrayCallbackMessage;
  FData.hIcon = FIcon;
  const std::u16string tip = vcl::TrayHintText(FHint);
  tip.copy(reinterpret_cast<char16_t*>(FData.szTip), tip.size());
  FData.uVersion = NOTIFYICON_VERSION;
}

bool TTrayIcon::Add() {
  if (!Shell_NotifyIconW(NIM_ADD, &FData)) return false;
  Shell_NotifyIconW(NIM_SETVERSION, &FData);
  return true;
}

bool TTrayIcon::Delete() { return Shell_NotifyIconW(NIM_DELETE, &FData) != FALSE; }

bool TTrayIcon::Modify() { return Shell_NotifyIconW(NIM_MODIFY, &FData) != FALSE; }

void TTrayIcon::SetVisible(bool visible) {
  if (visible == FVisible) return;
  FVisible = visible;
  if (visible)
    Add();
  else
    Delete();
}

void TTrayIcon::SetHint(std::u16string_view hint) {
  FHint = vcl::TrayHintText(hint);
  std::fill(std::begin(FData.szTip), std::end(FData.szTip), L'\0');
  FHint.copy(reinterpret_cast<char16_t*>(FData.szTip), FHint.size());
  if (FVisible) Modify();
}

void TTrayIcon::FreeIcon() {
  if (FIcon != nullptr) DestroyIcon(FIcon);
  FIcon = nullptr;
}

void TTrayIcon::SetIconResource(const wchar_t* resourceName) {
  // The size the notification area draws (by the system DPI), straight from the icon's images;
  // no picture decoder is needed for it.
  const HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), resourceName, IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                                   LR_DEFAULTCOLOR));
  FreeIcon();
  FIcon = icon;
  FData.hIcon = FIcon;
  if (FVisible) Modify();
}

void TTrayIcon::Click() {
  if (auto handler = FOnClick) handler(*this);
}

void TTrayIcon::DblClick() {
  if (auto handler = FOnDblClick) handler(*this);
}

void TTrayIcon::BaloonClick() {
  if (auto handler = FOnBaloonClick) handler(*this);
}

void TTrayIcon::MouseDown(TMouseButton button, int32_t x, int32_t y) {
  if (auto handler = FOnMouseDown) handler(*this, button, x, y);
}

void TTrayIcon::MouseUp(TMouseButton button, int32_t x, int32_t y) {
  if (auto handler = FOnMouseUp) handler(*this, button, x, y);
}

void TTrayIcon::ShowPopup(TPoint point) {
  if (FPopupMenu != nullptr) FPopupMenu->Show(point);
}

void TTrayIcon::MouseDown(TMouseButton button) {
  const TPoint at = CursorPos();
  MouseDown(button, at.X, at.Y);
}

void TTrayIcon::MouseUp(TMouseButton button) {
  const TPoint at = CursorPos();
  MouseUp(button, at.X, at.Y);
}

bool TTrayIcon::PopupHasItems() { return FPopupMenu != nullptr && FPopupMenu->Count() > 0; }

void TTrayIcon::ForegroundMainWindow() {
  // The menu's owner window must be in front, or the menu stays open when the user clicks
  // elsewhere; TPopupMenu::Show posts it WM_NULL after the menu, so the next click opens it again.
  if (FPopupMenu != nullptr) SetForegroundWindow(FPopupMenu->WindowHandle());
}

void TTrayIcon::ShowPopup() {
  MSG pending;
  if (PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE)) {
    if (pending.message == WM_QUIT) {
      // The loop's end belongs to the loop.
      PostQuitMessage(static_cast<int>(pending.wParam));
      return;
    }
    TranslateMessage(&pending);
    DispatchMessageW(&pending);
  }
  ShowPopup(CursorPos());
}

void TTrayIcon::DefaultHandling() {
  if (FCallbackMessage != nullptr) THwnd::DefaultHandler(*FCallbackMessage);
}

void TTrayIcon::WndProc(TMessage& message) {
  if (message.Msg == vcl::kTrayCallbackMessage) {
    // Nested callbacks arrive while the popup's modal loop runs.
    TMessage* const outer = FCallbackMessage;
    FCallbackMessage = &message;
    // The mouse message is the whole lParam (version 3); its low word is it in version 4 too.
    FCallback.Handle(LOWORD(message.LParam), *this);
    FCallbackMessage = outer;
    return;
  }
  if (vcl::TrayIconReAdds(message.Msg, FTaskbarCreated, FTaskbarButtonCreated, FVisible)) {
    Add();
    THwnd::WndProc(message);
    return;
  }
  switch (message.Msg) {
    case WM_QUERYENDSESSION:
      message.Result = 1;
      return;
    case WM_ENDSESSION:
      if (message.WParam != 0 && FVisible) Delete();
      break;
    default:
      break;
  }
  THwnd::WndProc(message);
}

}  // namespace vcl::win
