#include "Win32WindowMessages.h"

#include <windows.h>
#include <rpc.h>

#include <cstdio>

#include "WideString.h"

namespace win32 {

uint32_t Win32WindowMessages::RegisterMessage(const std::u16string& name) { return RegisterWindowMessageW(W(name)); }

bool Win32WindowMessages::Post(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return PostMessageW(reinterpret_cast<HWND>(window), message, wParam, lParam) != FALSE;
}

std::u16string Win32WindowMessages::NewGuidText() {
  UUID id{};
  UuidCreate(&id);
  wchar_t text[40];
  swprintf(text, 40, L"{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", static_cast<unsigned long>(id.Data1),
           id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5],
           id.Data4[6], id.Data4[7]);
  return U16(text);
}

}  // namespace win32
