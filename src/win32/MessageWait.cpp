#include "MessageWait.h"

namespace win32 {
namespace {

// Runs the window procedures of the messages other threads have sent to this thread. PM_QS_SENDMESSAGE
// with PM_NOREMOVE answers them without taking any posted message (WM_QUIT included) from the queue.
void AnswerSentMessages() {
  MSG message;
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

}  // namespace

DWORD WaitAnsweringSentMessages(HANDLE object, DWORD milliseconds) {
  const DWORD start = GetTickCount();
  const DWORD count = object ? 1 : 0;
  for (;;) {
    AnswerSentMessages();
    DWORD remaining = INFINITE;
    if (milliseconds != INFINITE) {
      const DWORD elapsed = GetTickCount() - start;
      if (elapsed >= milliseconds) return WAIT_TIMEOUT;
      remaining = milliseconds - elapsed;
    }
    // MWMO_INPUTAVAILABLE: also wake for a sent message that arrived before this call.
    const DWORD result = MsgWaitForMultipleObjectsEx(count, object ? &object : nullptr, remaining, QS_SENDMESSAGE,
                                                     MWMO_INPUTAVAILABLE);
    if (result == WAIT_OBJECT_0 + count) continue;  // a message was sent: answer it, wait on
    return result;
  }
}

}  // namespace win32
