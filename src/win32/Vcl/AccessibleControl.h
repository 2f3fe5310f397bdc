#pragma once
// What a screen reader gets for a toolkit control. It asks the window with WM_GETOBJECT. The
// system's standard object for a window knows its text, place and focus, but calls every
// toolkit control a "client" area; this object tells the control's own role, state, parts and
// default action (TControl::AccessibleItem) and leaves place and navigation to the standard one.
#include <oleacc.h>
#include <windows.h>

namespace vcl::win {

// The answer to WM_GETOBJECT(wParam, OBJID_CLIENT) for a control's window; 0 when no object could
// be made (the window procedure then gives the standard answer).
LRESULT AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam);

// The object itself for a control's window (one reference, the caller's), as WM_GETOBJECT hands it
// out; null when the window is no control.
IAccessible* NewAccessibleControl(HWND window, LONG objectId = OBJID_CLIENT);

}  // namespace vcl::win
