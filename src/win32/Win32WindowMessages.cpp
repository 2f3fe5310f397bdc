#include "Win32WindowMessages.h"

#include <windows.h>
#include <objbase.h>
#include <rpc.h>

#include <iterator>

#include "WideString.h"

namespace win32 {

uint32_t Win32WindowMessages::RegisterMessage(const std::u16string& name) { return RegisterWindowMessageW(W(name)); }

bool Win32WindowMessages::Post(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return PostMessageW(reinterpret_cast<HWND>(window), message, wParam, lParam) != FALSE;
}

std::u16string Win32WindowMessages::NewGuidText() {
  UUID id{};
  const RPC_STATUS status = UuidCreate(&id);
  // Local-only still means unique on this machine; any other failure leaves no usable GUID.
  if (status != RPC_S_OK && status != RPC_S_UUID_LOCAL_ONLY) return {};
  wchar_t text[40];
  if (StringFromGUID2(id, text, static_cast<int>(std::size(text))) == 0) return {};
  return U16(text);
}

}  // namespace win32
