#pragma once
// The UI thread's message loop, and the guard that carries a C++ exception out of a window
// procedure: an exception cannot unwind through the system's frames between DispatchMessageW and
// the procedure, so the procedure catches it and the loop throws it again after the dispatch.
#include <windows.h>

#include <exception>
#include <utility>

namespace win32 {

// Keeps the exception for the loop of this thread (the first one, when several arrive).
void KeepWindowProcException(std::exception_ptr exception) noexcept;

// Calls handler (returning LRESULT); an exception it throws is kept and the message answered with 0.
template <class Handler>
LRESULT CallWindowProcGuarded(Handler&& handler) noexcept {
  try {
    return std::forward<Handler>(handler)();
  } catch (...) {
    KeepWindowProcException(std::current_exception());
    return 0;
  }
}

// Keys for a form that navigates its controls by keyboard (a top-level window with
// WS_EX_CONTROLPARENT): the key message goes to that form first as CM_DIALOGKEY (lParam: the MSG),
// and when it answers non-zero the key was used there and is neither translated nor dispatched.
// Without this, Tab, Enter and Esc reach only the focused control, which knows no order or default.
// Every loop that runs such forms calls it (the test pumps too). True: the key was used.
bool RouteDialogKey(const MSG& message);

// Get, translate and dispatch until WM_QUIT (a failed GetMessageW keeps the loop going). Throws the
// exception a guarded window procedure kept, after the dispatch that raised it.
void RunMessageLoop();

}  // namespace win32
