#pragma once
// The system's threads on Win32: CreateThread, slim reader/writer locks, Sleep and GetTickCount64.
// platform::SystemThreads() answers the process's one instance.
#include "Platform/Threads.h"

namespace win32 {

class Win32Threads final : public platform::IThreads {
 public:
  std::unique_ptr<platform::IThread> Start(util::TCallback<void()> body) override;
  std::unique_ptr<platform::ILock> NewLock() override;
  uint32_t TickCount() override;
  void Sleep(uint32_t milliseconds) override;
};

}  // namespace win32
