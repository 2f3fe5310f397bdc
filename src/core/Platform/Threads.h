#pragma once
// Threads, locks, sleeps and the clock as the core uses them. Each platform defines SystemThreads():
// the Win32 layer on its own thread, lock and clock calls, native builds on the standard library. The
// core never uses the C++ thread library itself, so the Windows build needs no thread runtime.
#include <memory>

#include "Platform/Clock.h"
#include "Utils/Callback.h"

namespace platform {

// A started thread. Join waits until its body has returned; destroying the object without Join
// lets the thread run on by itself.
class IThread {
 public:
  virtual ~IThread() = default;
  virtual void Join() = 0;
};

// Mutual exclusion, not recursive: the thread that holds it must not acquire it again.
class ILock {
 public:
  virtual ~ILock() = default;
  virtual void Acquire() = 0;
  virtual void Release() = 0;
};

class IThreads : public IClock {
 public:
  // Runs the body on a new thread; null when no thread can be started. An exception that leaves
  // the body ends the process.
  virtual std::unique_ptr<IThread> Start(util::TCallback<void()> body) = 0;
  virtual std::unique_ptr<ILock> NewLock() = 0;
};

// The system's threads, clock included; lives as long as the process.
IThreads& SystemThreads();

// A lock of the system's, owned.
class Lock {
 public:
  Lock() : lock_(SystemThreads().NewLock()) {}
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  void Acquire() { lock_->Acquire(); }
  void Release() { lock_->Release(); }

 private:
  std::unique_ptr<ILock> lock_;
};

// Holds a lock for its own lifetime.
class LockGuard {
 public:
  explicit LockGuard(Lock& lock) : lock_(lock) { lock_.Acquire(); }
  LockGuard(const LockGuard&) = delete;
  LockGuard& operator=(const LockGuard&) = delete;
  ~LockGuard() { lock_.Release(); }

 private:
  Lock& lock_;
};

}  // namespace platform
