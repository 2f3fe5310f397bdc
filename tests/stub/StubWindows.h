#pragma once
// The stub's windows as another process sees them: its controls found by their class names, read
// through the messages any window answers across processes, and clicked either with posted mouse
// messages (no pointer, no focus and no window manager involved) or with the real mouse. Used by the
// end-to-end tests and the demo's screenshots.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace stubtest {

class StubProcess;

// Looks every 50 ms until `done` holds or the time is up; whether it held.
bool WaitFor(const std::function<bool()>& done, DWORD milliseconds = 20000);

std::wstring ClassOf(HWND window);
// Every descendant window of `parent`, in the order the system enumerates them (creation order among
// siblings).
std::vector<HWND> Descendants(HWND parent);
// Those with that class name; only the visible ones with `visibleOnly` (a page's controls are
// visible with their page).
std::vector<HWND> DescendantsOfClass(HWND parent, const wchar_t* className, bool visibleOnly = true);
// The first visible one, waiting up to `milliseconds` for it to appear; nullptr when none did.
HWND WaitForDescendant(HWND parent, const wchar_t* className, DWORD milliseconds);
// The visible buttons below `parent`, left to right (the welcome page: Start, then Cancel).
std::vector<HWND> ButtonsLeftToRight(HWND parent);

// The top-level windows of a process with that class name (the stub's utility windows, its
// message box "#32770"); only the visible ones with `visibleOnly`.
std::vector<HWND> ProcessWindowsOfClass(DWORD processId, const wchar_t* className, bool visibleOnly);
// The stub's main form once it is visible and, when `pageClass` is given, shows that page, with its
// layout settled; nullptr when that did not happen in time or the stub ended.
HWND WaitForShownForm(const StubProcess& stub, const wchar_t* pageClass = nullptr, DWORD milliseconds = 60000);
// The welcome page's Start button (the left one), waiting for the page; nullptr when there is none.
HWND WaitForStartButton(HWND form);

// The window's text (the caption a control publishes for assistive technology), asked with a time
// limit so that a stub that has hung or gone cannot hang the caller. Empty when it did not answer.
std::wstring ControlText(HWND window);
// A progress bar's position (PBM_GETPOS); -1 when it did not answer.
int ProgressPosition(HWND bar);

// A click in the middle of a control, as the mouse gives it: a move, the button down and up, posted.
bool ClickControl(HWND control);
// A real click at the window's centre: the cursor moves there, then the button goes down and up.
void ClickWithMouse(HWND window);

// The screen rectangle of a window.
RECT ScreenRect(HWND window);

}  // namespace stubtest
