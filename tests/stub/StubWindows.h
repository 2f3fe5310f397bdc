#pragma once
// The stub's windows as another process sees them: its controls found by their class names, read
// through the messages any window answers across processes, and clicked with posted mouse messages
// (no pointer, no focus and no window manager involved). Used by the end-to-end tests and the demo.
#include <windows.h>

#include <string>
#include <vector>

namespace stubtest {

// Every descendant window of `parent` with that class name, in the order the system enumerates
// them (creation order among siblings); only the visible ones with `visibleOnly`.
std::vector<HWND> DescendantsOfClass(HWND parent, const wchar_t* className, bool visibleOnly = true);
// The first visible one, waiting up to `milliseconds` for it to appear; nullptr when none did.
HWND WaitForDescendant(HWND parent, const wchar_t* className, DWORD milliseconds);

// The window's text (the caption a control publishes for assistive technology), asked with a time
// limit so that a stub that has hung or gone cannot hang the caller. Empty when it did not answer.
std::wstring ControlText(HWND window);
// A progress bar's position (PBM_GETPOS); -1 when it did not answer.
int ProgressPosition(HWND bar);

// A click in the middle of a control, as the mouse gives it: a move, the button down and up.
bool ClickControl(HWND control);

// The screen rectangle of a window.
RECT ScreenRect(HWND window);

}  // namespace stubtest
