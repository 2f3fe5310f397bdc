#pragma once
// Message pumping for tests that drive windows on the test's own thread.
#include <windows.h>

#include <functional>

namespace vcltest {

// Dispatches this thread's messages for the given time.
void PumpFor(DWORD milliseconds);
// Dispatches messages until done() holds; false when it did not within the time-out.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
// Dispatches what is queued now (posted messages, paints, timers due) and returns.
void PumpPending();

}  // namespace vcltest
