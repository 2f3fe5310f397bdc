// Native builds (Linux tests, fuzzers, benchmarks): the system's threads on the standard library.
// Not part of the Windows build, whose Win32 layer defines SystemThreads() itself.
#include <chrono>
#include <mutex>
#include <system_error>
#include <thread>

#include "Platform/Threads.h"

namespace platform {
namespace {

class StdThread final : public IThread {
 public:
  explicit StdThread(std::thread thread) : thread_(std::move(thread)) {}
  ~StdThread() override {
    if (thread_.joinable()) thread_.detach();
  }
  void Join() override {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

class StdLock final : public ILock {
 public:
  void Acquire() override { mutex_.lock(); }
  void Release() override { mutex_.unlock(); }

 private:
  std::mutex mutex_;
};

class StdThreads final : public IThreads {
 public:
  std::unique_ptr<IThread> Start(util::TCallback<void()> body) override {
    try {
      return std::make_unique<StdThread>(std::thread([body = std::move(body)]() noexcept { body(); }));
    } catch (const std::system_error&) {  // no thread could be started
      return nullptr;
    }
  }
  std::unique_ptr<ILock> NewLock() override { return std::make_unique<StdLock>(); }
  uint32_t TickCount() override {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  }
  void Sleep(uint32_t milliseconds) override { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
};

}  // namespace

IThreads& SystemThreads() {
  // Never destroyed: a thread let run on by itself may still sleep or lock after the exit.
  static auto* threads = new StdThreads;
  return *threads;
}

}  // namespace platform
