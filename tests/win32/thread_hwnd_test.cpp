#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <map>
#include <string>

#include "StubValueMessages.h"
#include "ThreadHwnd.h"
#include "UniqueHandle.h"

namespace {

using win32::TMessage;
using win32::TThreadHwnd;
using win32::UniqueHandle;

constexpr UINT kAdd = WM_APP + 1;

// Polls until the thread has created its window; 0 after a generous bound.
HWND WaitForWindow(const TThreadHwnd& window) {
  for (int i = 0; i < 1000 && !window.Handle(); ++i) Sleep(5);
  return window.Handle();
}

DWORD WINAPI RunJob(void* parameter) {
  auto* job = static_cast<std::function<void()>*>(parameter);
  (*job)();
  delete job;
  return 0;
}

// Runs work on a thread of its own; false when it did not end within the bound (it is then left behind).
bool EndsWithin(DWORD milliseconds, std::function<void()> work) {
  const UniqueHandle thread(CreateThread(nullptr, 0, RunJob, new std::function<void()>(std::move(work)), 0, nullptr));
  return thread && WaitForSingleObject(thread.get(), milliseconds) == WAIT_OBJECT_0;
}

TEST(ThreadHwndTest, WindowLivesOnItsOwnThreadAndRunsSentMessagesThere) {
  std::atomic<DWORD> handlerThread{0};
  std::atomic<int> seen{0};
  TThreadHwnd window([&](TMessage& message) {
    if (message.Msg != kAdd) return window.DefaultHandler(message);
    handlerThread = GetCurrentThreadId();
    ++seen;
    message.Result = static_cast<LRESULT>(message.WParam + message.LParam);
  });
  const HWND hwnd = WaitForWindow(window);
  ASSERT_NE(hwnd, nullptr);
  const DWORD windowThread = GetWindowThreadProcessId(hwnd, nullptr);
  EXPECT_NE(windowThread, GetCurrentThreadId());
  EXPECT_FALSE(IsWindowVisible(hwnd));
  wchar_t className[32] = {};
  GetClassNameW(hwnd, className, 32);
  EXPECT_STREQ(className, L"TPUtilWindow");

  EXPECT_EQ(SendMessageW(hwnd, kAdd, 5, 6), 11);
  EXPECT_EQ(handlerThread.load(), windowThread);
  ASSERT_TRUE(PostMessageW(hwnd, kAdd, 1, 1));
  for (int i = 0; i < 1000 && seen < 2; ++i) Sleep(5);
  EXPECT_EQ(seen.load(), 2);
  EXPECT_EQ(window.ThreadStatus(), 1);
}

TEST(ThreadHwndTest, DestroyEndsTheLoopAndTheThread) {
  auto* window = new TThreadHwnd;
  const HWND hwnd = WaitForWindow(*window);
  ASSERT_NE(hwnd, nullptr);
  const UniqueHandle thread(OpenThread(SYNCHRONIZE | THREAD_QUERY_INFORMATION, FALSE,
                                       GetWindowThreadProcessId(hwnd, nullptr)));
  ASSERT_TRUE(thread);
  ASSERT_TRUE(EndsWithin(30000, [window] { delete window; }));
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(WaitForSingleObject(thread.get(), 0), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(thread.get(), &code));
  EXPECT_EQ(code, 1u);
}

TEST(ThreadHwndTest, DestroyRightAfterCreateDoesNotHang) {
  // Most of these are destroyed before their thread has made its window.
  EXPECT_TRUE(EndsWithin(60000, [] {
    for (int i = 0; i < 50; ++i) delete new TThreadHwnd;
  }));
}

TEST(ThreadHwndTest, WithoutHandlerMessagesGetTheDefaultAnswer) {
  TThreadHwnd window;
  const HWND hwnd = WaitForWindow(window);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_TRUE(SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"abc")));
  wchar_t text[8] = {};
  EXPECT_EQ(SendMessageW(hwnd, WM_GETTEXT, 8, reinterpret_cast<LPARAM>(text)), 3);
  EXPECT_STREQ(text, L"abc");
  EXPECT_EQ(SendMessageW(hwnd, kAdd, 5, 6), 0);
}

// A subclass in the intended form: started once complete, stopped before its members go.
class TCountingHwnd : public TThreadHwnd {
 public:
  TCountingHwnd() : TThreadHwnd(TDeferredStart{}) { Start(); }
  ~TCountingHwnd() override { Stop(); }
  std::map<UINT, int> counts;  // touched on the window's thread only

 protected:
  void WndProc(TMessage& message) override {
    if (message.Msg == kAdd) {
      message.Result = ++counts[message.Msg];
      return;
    }
    TThreadHwnd::WndProc(message);
  }
};

TEST(ThreadHwndTest, SubclassOverrideSeesItsMessagesAndPassesOthersOn) {
  for (int round = 0; round < 20; ++round) {
    TCountingHwnd window;
    const HWND hwnd = WaitForWindow(window);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(SendMessageW(hwnd, kAdd, 0, 0), 1);
    EXPECT_EQ(SendMessageW(hwnd, kAdd, 0, 0), 2);
    EXPECT_TRUE(SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"x")));
    EXPECT_EQ(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0), 1);
  }
}

// A stand-in for the main form's value table: indexes 0 to 3.
TEST(StubValueMessagesTest, GetAndSetRoundTripThroughTheWindowsThread) {
  win32::RegisterStubValueMessages();
  ASSERT_NE(win32::WM_STUB_GET_VALUE, 0u);
  ASSERT_NE(win32::WM_STUB_SET_VALUE, 0u);
  EXPECT_NE(win32::WM_STUB_GET_VALUE, win32::WM_STUB_SET_VALUE);
  // Other programs know the messages by name only.
  EXPECT_EQ(win32::WM_STUB_GET_VALUE, RegisterWindowMessageW(L"TStubUtils-{90C192CF-D3AC-44AF-8F21-DDB66CAD4A26}"));

  int32_t values[4] = {10, 11, 12, 13};
  std::atomic<int> queries{0};
  TThreadHwnd window([&](TMessage& message) {
    if (message.Msg == win32::WM_STUB_GET_VALUE) {
      ++queries;
      message.Result = message.WParam < 4 ? values[message.WParam] : 0;
    } else if (message.Msg == win32::WM_STUB_SET_VALUE) {
      ++queries;
      const bool known = message.WParam < 4;
      if (known) values[message.WParam] = static_cast<int32_t>(message.LParam);
      message.Result = known;
    } else {
      window.DefaultHandler(message);
    }
  });
  const HWND hwnd = WaitForWindow(window);
  ASSERT_NE(hwnd, nullptr);

  EXPECT_EQ(win32::SendGetValue(hwnd, 2), 12);
  EXPECT_TRUE(win32::SendSetValue(hwnd, 2, -5));
  EXPECT_EQ(win32::SendGetValue(hwnd, 2), -5);
  EXPECT_TRUE(win32::SendSetValue(hwnd, 0, 0x7FFFFFFF));
  EXPECT_EQ(win32::SendGetValue(hwnd, 0), 0x7FFFFFFF);
  EXPECT_FALSE(win32::SendSetValue(hwnd, 9, 1));
  EXPECT_EQ(queries.load(), 6);

  const HWND allOnes = reinterpret_cast<HWND>(~uintptr_t{0});
  for (HWND none : {static_cast<HWND>(nullptr), allOnes}) {
    EXPECT_EQ(win32::SendGetValue(none, 2), 0);
    EXPECT_FALSE(win32::SendSetValue(none, 2, 1));
  }
  EXPECT_EQ(queries.load(), 6);
}

}  // namespace
