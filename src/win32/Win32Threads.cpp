#include "Win32Threads.h"

#include <windows.h>


#include "UniqueHandle.h"

namespace win32 {
namespace {

class Win32Thread final : public platform::IThread {
 public:
  explicit Win32Thread(HANDLE handle) : handle_(handle) {}
  // Closing the handle lets a thread that was not joined run on.
  void Join() override {
    if (handle_) WaitForSingleObject(handle_.get(), INFINITE);
    handle_.reset();
  }

 private:
  UniqueHandle handle_;
};

class SlimLock final : public platform::ILock {
 public:
  void Acquire() override { AcquireSRWLockExclusive(&lock_); }
  void Release() override { ReleaseSRWLockExclusive(&lock_); }

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
};

void RunBody(util::TCallback<void()>& body) noexcept { body(); }

DWORD WINAPI ThreadEntry(void* parameter) {
  const std::unique_ptr<util::TCallback<void()>> body(static_cast<util::TCallback<void()>*>(parameter));
  // noexcept: an exception ends the process here instead of crossing the system's frames.
  RunBody(*body);
  return 0;
}

}  // namespace

std::unique_ptr<platform::IThread> Win32Threads::Start(util::TCallback<void()> body) {
  auto parameter = std::make_unique<util::TCallback<void()>>(std::move(body));
  HANDLE handle = CreateThread(nullptr, 0, ThreadEntry, parameter.get(), 0, nullptr);
  if (!handle) return nullptr;
  parameter.release();  // the thread owns it now
  return std::make_unique<Win32Thread>(handle);
}

std::unique_ptr<platform::ILock> Win32Threads::NewLock() { return std::make_unique<SlimLock>(); }

// The 64-bit count never wraps; the interface's 32-bit one wraps like GetTickCount.
uint32_t Win32Threads::TickCount() { return static_cast<uint32_t>(GetTickCount64()); }

void Win32Threads::Sleep(uint32_t milliseconds) { ::Sleep(milliseconds); }

}  // namespace win32

namespace platform {

IThreads& SystemThreads() {
  // Never destroyed: a thread let run on by itself may still sleep or lock after the exit.
  static auto* threads = new win32::Win32Threads;
  return *threads;
}

}  // namespace platform
