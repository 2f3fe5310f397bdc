#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>

#include "Thread.h"

namespace {

using win32::TThread;
using win32::TThreadModule;

// Tells when the object is freed.
class TWatchedThread : public TThread {
 public:
  TWatchedThread(win32::TThreadProc proc, bool freeOnTerminate, std::atomic<int>& freed)
      : TThread(std::move(proc), freeOnTerminate), freed_(freed) {}
  ~TWatchedThread() override { ++freed_; }

 private:
  std::atomic<int>& freed_;
};

void PumpUntil(const std::atomic<int>& value, int target) {
  for (int i = 0; i < 2000 && value.load() < target; ++i) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(5);
  }
}

TEST(ThreadModuleTest, SelfFreeingThreadIsFreedOnTheModulesThread) {
  TThreadModule module;
  ASSERT_NE(TThreadModule::Window(), nullptr);
  ASSERT_NE(TThreadModule::FreeMessage(), 0u);
  EXPECT_EQ(GetWindowThreadProcessId(TThreadModule::Window(), nullptr), GetCurrentThreadId());

  std::atomic<int> ran{0};
  std::atomic<int> freed{0};
  auto* thread = new TWatchedThread([&](TThread&) { ++ran; }, true, freed);
  ASSERT_TRUE(thread->Start());
  PumpUntil(freed, 1);
  EXPECT_EQ(ran.load(), 1);
  EXPECT_EQ(freed.load(), 1);
}

TEST(ThreadModuleTest, TerminateEndsTheBodyAndWaitForWaits) {
  TThreadModule module;
  std::atomic<int> loops{0};
  TThread thread([&](TThread& self) {
    while (!self.Terminated()) {
      ++loops;
      Sleep(1);
    }
  });
  EXPECT_FALSE(thread.WaitFor());  // not started: nothing to wait for
  ASSERT_TRUE(thread.Start());
  while (loops.load() == 0) Sleep(1);
  thread.Terminate();
  EXPECT_TRUE(thread.WaitFor());
  EXPECT_TRUE(thread.Terminated());
  EXPECT_FALSE(thread.WaitFor());  // finished
}

TEST(ThreadModuleTest, ModuleEndFreesTheObjectsStillListed) {
  std::atomic<int> freed{0};
  {
    TThreadModule module;
    // Kept by nobody but the module: a body that waits to be told to end.
    auto* thread = new TWatchedThread(
        [](TThread& self) {
          while (!self.Terminated()) Sleep(1);
        },
        false, freed);
    ASSERT_TRUE(thread->Start());
  }
  EXPECT_EQ(freed.load(), 1);
}

}  // namespace
