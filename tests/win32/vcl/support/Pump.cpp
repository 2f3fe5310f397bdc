/*
 * Drains this thread's queue with PeekMessageW, giving win32::RouteDialogKey each message first
 * and otherwise translating and dispatching it. PumpUntil alternates draining with checking done()
 * and waiting for input until a deadline.
 */
#include "Pump.h"

#include "MessageLoop.h"

namespace vcltest {
namespace {

void DispatchQueued() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (win32::RouteDialogKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

void PumpPending() { DispatchQueued(); }

int32_t PumpIdle(int32_t maxMessages) {
  int32_t count = 0;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // The count is raised before the check, so maxMessages 3 dispatches three messages; a fourth
    // is removed from the queue, not dispatched, and the result is -1.
    if (++count > maxMessages) return -1;
    if (win32::RouteDialogKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return count;
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    DispatchQueued();
    if (done && done()) return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    // The wait is capped at 10 ms so done() is polled even when no messages arrive. For example,
    // with 4 ms left it waits 4 ms.
    const DWORD wait = static_cast<DWORD>(deadline - now < 10 ? deadline - now : 10);
    MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

void PumpFor(DWORD milliseconds) { PumpUntil({}, milliseconds); }

}  // namespace vcltest
