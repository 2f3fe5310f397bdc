#pragma once
// The stub's value queries: a window of another thread (or program) asks the main form for a value
// by index, or changes one. The main form answers both.
#include <windows.h>

#include <cstdint>

namespace win32 {

// Registered message numbers; 0 until RegisterStubValueMessages has run.
extern UINT WM_STUB_GET_VALUE;
extern UINT WM_STUB_SET_VALUE;

// Module start-up of the value queries, part of the stub's registration of its messages.
void RegisterStubValueMessages();

// The value at Index, or 0 when Window is 0 or all ones (then nothing is sent). Pointer-sized: some
// values are window handles.
intptr_t SendGetValue(HWND Window, uint32_t Index);
// Whether the window took Value at Index; false when Window is 0 or all ones (then nothing is sent).
bool SendSetValue(HWND Window, uint32_t Index, int32_t Value);

}  // namespace win32
