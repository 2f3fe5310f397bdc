// The system's threads, locks and clock. Built into the native suite (standard library) and into the
// Win32 suite (CreateThread, slim locks, GetTickCount64), so both implementations answer the same cases.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "Platform/Threads.h"

namespace {

platform::IThreads& threads = platform::SystemThreads();

TEST(SystemThreadsTest, JoinWaitsForTheBodyAndSeesWhatItWrote) {
  int value = 0;  // plain: Join is what makes the write visible
  auto thread = threads.Start([&value] {
    threads.Sleep(20);
    value = 42;
  });
  ASSERT_TRUE(thread);
  thread->Join();
  EXPECT_EQ(value, 42);
  thread->Join();  // a second Join returns at once
}

TEST(SystemThreadsTest, AThreadLetGoRunsOnByItself) {
  std::atomic<bool> go{false};
  auto done = std::make_shared<std::atomic<bool>>(false);
  auto thread = threads.Start([&go, done] {
    while (!go.load()) threads.Sleep(1);
    *done = true;
  });
  ASSERT_TRUE(thread);
  thread.reset();
  go = true;
  for (int i = 0; i < 5000 && !done->load(); ++i) threads.Sleep(1);
  EXPECT_TRUE(done->load());
}

TEST(SystemThreadsTest, ALockAdmitsOneThreadAtATimeUnderContention) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 20000;
  platform::Lock lock;
  int count = 0;  // plain, guarded by the lock
  std::atomic<int> inside{0};
  std::atomic<int> overlaps{0};
  std::vector<std::unique_ptr<platform::IThread>> started;
  for (int t = 0; t < kThreads; ++t) {
    started.push_back(threads.Start([&] {
      for (int i = 0; i < kRounds; ++i) {
        platform::LockGuard guard(lock);
        if (inside.fetch_add(1) != 0) ++overlaps;
        ++count;
        inside.fetch_sub(1);
      }
    }));
    ASSERT_TRUE(started.back());
  }
  for (auto& thread : started) thread->Join();
  EXPECT_EQ(count, kThreads * kRounds);
  EXPECT_EQ(overlaps.load(), 0);
}

TEST(SystemThreadsTest, TheClockCountsMillisecondsAndNeverGoesBack) {
  const uint32_t start = threads.TickCount();
  uint32_t last = start;
  for (int i = 0; i < 5; ++i) {
    threads.Sleep(10);
    const uint32_t now = threads.TickCount();
    // Differences taken modulo 2^32, as the callers take them across a wrap.
    EXPECT_LT(now - last, 0x80000000u);
    last = now;
  }
  // Fifty milliseconds slept. The system's tick may be coarse (about 16 ms on Windows and under
  // Wine), so each end of the span may lose up to one tick: enough to tell milliseconds from any
  // other unit.
  EXPECT_GE(last - start, 50u - 2 * 16u);
}

}  // namespace
