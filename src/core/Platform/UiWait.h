#pragma once
// Waiting on the UI thread. Workers send messages to the UI thread's windows and block until they are
// answered, so a UI thread that waits for one of them must go on answering: the Win32 wait dispatches
// the messages other threads send while it waits (never posted ones, which stay queued).
#include <cstdint>

namespace platform {

class IUiWait {
 public:
  virtual ~IUiWait() = default;
  // Returns after about the given time, having answered the messages sent to this thread meanwhile.
  virtual void Wait(uint32_t milliseconds) = 0;
};

}  // namespace platform
