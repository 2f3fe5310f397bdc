#pragma once
// Message pumping for tests that drive windows on the test's own thread.
#include <windows.h>

#include <cstdint>
#include <functional>

namespace vcltest {

// Dispatches this thread's messages for the given time.
void PumpFor(DWORD milliseconds);
// Dispatches messages until done() holds; false when it did not within the time-out.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
// Dispatches what is queued now (posted messages, paints, timers due) and returns.
void PumpPending();
// Dispatches messages until none is waiting (sent, posted or paint). Returns how many were
// dispatched, or -1 when the queue was still busy after maxMessages: it never settles.
int32_t PumpIdle(int32_t maxMessages = 10000);

}  // namespace vcltest
