/*
 * Registers the two value-query messages and sends them to a window, skipping the send for a null
 * or all-ones handle.
 */
#include "StubValueMessages.h"

namespace win32 {

// Both stay 0 until RegisterStubValueMessages runs.
UINT WM_STUB_GET_VALUE = 0;
UINT WM_STUB_SET_VALUE = 0;

namespace {

bool IsUsable(HWND window) { return window != nullptr && window != reinterpret_cast<HWND>(~uintptr_t{0}); }

}  // namespace

void RegisterStubValueMessages() {
  WM_STUB_GET_VALUE = RegisterWindowMessageW(L"TStubUtils-{90C192CF-D3AC-44AF-8F21-DDB66CAD4A26}");
  WM_STUB_SET_VALUE = RegisterWindowMessageW(L"TStubUtils-{A170B338-3926-4059-B28C-105D1FB17C23}");
}

intptr_t SendGetValue(HWND Window, uint32_t Index) {
  // With no send, a missing window answers 0, just like a value of 0.
  if (!IsUsable(Window)) return 0;
  return SendMessageW(Window, WM_STUB_GET_VALUE, Index, 0);
}

bool SendSetValue(HWND Window, uint32_t Index, int32_t Value) {
  if (!IsUsable(Window)) return false;
  return SendMessageW(Window, WM_STUB_SET_VALUE, Index, Value) != 0;
}

}  // namespace win32
