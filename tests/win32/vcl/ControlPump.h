#pragma once
// Message pumping for the base control tests: until a condition holds, or until the queue is empty.
#include <windows.h>

#include <cstdint>
#include <functional>

namespace controltest {

// Dispatches this thread's messages until done() or the time-out; returns done().
inline bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  while (!done()) {
    if (GetTickCount64() > end) return done();
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
  }
  return true;
}

// Dispatches messages until none is waiting (sent, posted or paint). Returns how many were
// dispatched, or -1 when the queue was still busy after maxMessages: it never settles.
inline int32_t PumpIdle(int32_t maxMessages = 10000) {
  int32_t count = 0;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (++count > maxMessages) return -1;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return count;
}

// Dispatches messages for a while (timers, pixels reaching the screen).
inline void PumpFor(DWORD ms) {
  PumpUntil([] { return false; }, ms);
}

}  // namespace controltest
