#pragma once
// The system's threads, except that no new thread can be started (as when the process has run out
// of them).
#include "Platform/Threads.h"

namespace fakes {

class RefusingThreads final : public platform::IThreads {
 public:
  std::unique_ptr<platform::IThread> Start(util::TCallback<void()>) override { return nullptr; }
  std::unique_ptr<platform::ILock> NewLock() override { return platform::SystemThreads().NewLock(); }
  uint32_t TickCount() override { return platform::SystemThreads().TickCount(); }
  void Sleep(uint32_t milliseconds) override { platform::SystemThreads().Sleep(milliseconds); }
};

}  // namespace fakes
