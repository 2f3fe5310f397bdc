#include "User32.h"

namespace win32::User32 {

namespace {

template <typename Function>
Function* FindUser32(const char* name) {
  // user32.dll is always loaded: the stub imports it.
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

}  // namespace

void ChangeWindowMessageFilterEx(HWND window, UINT message, DWORD action) {
  if (auto* perWindow = FindUser32<decltype(::ChangeWindowMessageFilterEx)>("ChangeWindowMessageFilterEx")) {
    CHANGEFILTERSTRUCT status{};
    status.cbSize = sizeof(status);
    perWindow(window, message, action, &status);
    return;
  }
  if (auto* perProcess = FindUser32<decltype(::ChangeWindowMessageFilter)>("ChangeWindowMessageFilter"))
    perProcess(message, action);
}

}  // namespace win32::User32
