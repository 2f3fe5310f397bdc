#pragma once
// Waits of a thread that owns windows. Other threads send messages to its windows and block until
// they are answered; a plain wait of the owning thread for one of them would never end. These waits
// answer the sent messages while they wait and leave posted ones in the queue.
#include <windows.h>

#include "Platform/UiWait.h"

namespace win32 {

// Waits until the object is signalled (WAIT_OBJECT_0) or the time has passed (WAIT_TIMEOUT; INFINITE
// waits for ever), answering the messages sent to this thread meanwhile. Without an object it only
// waits the time. WAIT_FAILED when the object cannot be waited on.
DWORD WaitAnsweringSentMessages(HANDLE object, DWORD milliseconds);

class Win32UiWait final : public platform::IUiWait {
 public:
  void Wait(uint32_t milliseconds) override { WaitAnsweringSentMessages(nullptr, milliseconds); }
};

}  // namespace win32
