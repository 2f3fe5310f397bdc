#pragma once
// User32 functions that are newer than the oldest Windows the stub runs on (Windows Vista): they are
// looked up when called, never imported, so that the stub still loads where they are missing.
#include <windows.h>

namespace win32::User32 {

// Lets message through the privilege filter of window (action MSGFLT_ALLOW or MSGFLT_DISALLOW):
// per window where the system has ChangeWindowMessageFilterEx (Windows 7 and later), else for the
// whole process with ChangeWindowMessageFilter (Windows Vista). Nothing is reported.
void ChangeWindowMessageFilterEx(HWND window, UINT message, DWORD action);

}  // namespace win32::User32
