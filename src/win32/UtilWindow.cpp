#include "UtilWindow.h"

namespace win32 {
namespace {

const wchar_t kClassName[] = L"TPUtilWindow";

LRESULT CALLBACK UtilWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* receiver = reinterpret_cast<IMessageReceiver*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!receiver) return DefWindowProcW(window, message, wParam, lParam);
  TMessage record{message, wParam, lParam, 0};
  receiver->ReceiveMessage(record);
  return record.Result;
}

// Registered by whichever thread gets here first; the class is the same for every caller, so a
// second registration failing with ERROR_CLASS_ALREADY_EXISTS is fine.
void RegisterUtilWindowClass() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = UtilWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);
}

}  // namespace

TUtilWindow::TUtilWindow() : TUtilWindow(false) {}

TUtilWindow::TUtilWindow(bool messageOnly) {
  RegisterUtilWindowClass();
  FHwnd = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, 0, 0, 0, 0, messageOnly ? HWND_MESSAGE : nullptr,
                          nullptr, GetModuleHandleW(nullptr), nullptr);
}

TUtilWindow::~TUtilWindow() {
  if (!FHwnd) return;
  DestroyWindow(FHwnd);
}

void TUtilWindow::SetReceiver(IMessageReceiver* AReceiver) {
  if (FHwnd) SetWindowLongPtrW(FHwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(AReceiver));
}

}  // namespace win32
