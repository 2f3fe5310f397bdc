#pragma once
// The UI thread's message loop, and the guard that carries a C++ exception out of a window
// procedure: an exception cannot unwind through the system's frames between DispatchMessageW and
// the procedure, so the procedure catches it and the loop throws it again after the dispatch.
// The stub itself is built without exceptions; then the guard and the loop only call through. Both
// are inline so that they take the setting of the code that uses them (the tests use exceptions).
#include <windows.h>

#include <exception>
#include <utility>

namespace win32 {

// Keeps the exception for the loop of this thread (the first one, when several arrive).
void KeepWindowProcException(std::exception_ptr exception) noexcept;
// Takes the kept exception of this thread (null when there is none).
std::exception_ptr TakeWindowProcException() noexcept;

// Calls handler (returning LRESULT); an exception it throws is kept and the message answered with 0.
// Code built without exceptions (the stub's own) calls handler directly: nothing can be thrown.
template <class Handler>
LRESULT CallWindowProcGuarded(Handler&& handler) noexcept {
#if __cpp_exceptions
  try {
    return std::forward<Handler>(handler)();
  } catch (...) {
    KeepWindowProcException(std::current_exception());
    return 0;
  }
#else
  return std::forward<Handler>(handler)();
#endif
}

// Keys for a form that navigates its controls by keyboard (a top-level window with
// WS_EX_CONTROLPARENT): the key message goes to that form first as CM_DIALOGKEY (lParam: the MSG),
// and when it answers non-zero the key was used there and is neither translated nor dispatched.
// Without this, Tab, Enter and Esc reach only the focused control, which knows no order or default.
// Every loop that runs such forms calls it (the test pumps too). True: the key was used.
bool RouteDialogKey(const MSG& message);

// Gets one message and, unless RouteDialogKey used it, translates and dispatches it. False at
// WM_QUIT (a failed GetMessageW counts as a message).
bool DispatchNextMessage();

// Get, translate and dispatch until WM_QUIT. Throws the exception a guarded window procedure kept,
// after the dispatch that raised it.
inline void RunMessageLoop() {
  while (DispatchNextMessage()) {
#if __cpp_exceptions
    if (std::exception_ptr kept = TakeWindowProcException()) std::rethrow_exception(kept);
#endif
  }
}

}  // namespace win32
