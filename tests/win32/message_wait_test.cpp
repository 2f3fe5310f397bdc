// Waits of a thread that owns windows: while it waits for another thread, the messages that thread
// sends to its windows are answered, and posted messages stay queued.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>

#include "MessageWait.h"
#include "ThreadHwnd.h"
#include "UniqueHandle.h"

namespace {

using win32::UniqueHandle;

constexpr UINT kQuestion = WM_APP + 7;
constexpr UINT kAskOwner = WM_APP + 8;
constexpr LRESULT kAnswer = 42;

LRESULT CALLBACK AnsweringProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kQuestion) return kAnswer;
  return DefWindowProcW(window, message, wParam, lParam);
}

// A message-only window of the calling thread that answers kQuestion with kAnswer.
class OwnWindow {
 public:
  OwnWindow() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = AnsweringProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"GearwiseMessageWaitTest";
    RegisterClassExW(&windowClass);
    window_ = CreateWindowExW(0, windowClass.lpszClassName, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              windowClass.hInstance, nullptr);
  }
  ~OwnWindow() {
    if (window_) DestroyWindow(window_);
  }
  HWND Handle() const { return window_; }

 private:
  HWND window_ = nullptr;
};

struct Asker {
  HWND window;
  std::atomic<LRESULT> answer{0};
};

// Sends kQuestion to the window and keeps the answer; gives up after 5 s (then the answer stays 0).
DWORD WINAPI Ask(void* parameter) {
  auto* asker = static_cast<Asker*>(parameter);
  DWORD_PTR answer = 0;
  if (SendMessageTimeoutW(asker->window, kQuestion, 0, 0, SMTO_NORMAL, 5000, &answer)) asker->answer = answer;
  return 0;
}

TEST(MessageWaitTest, AWaitForAThreadAnswersWhatItSendsAndKeepsPostedMessages) {
  OwnWindow window;
  ASSERT_NE(window.Handle(), nullptr);
  ASSERT_TRUE(PostMessageW(window.Handle(), WM_APP + 1, 0, 0));
  Asker asker{window.Handle()};
  const UniqueHandle thread(CreateThread(nullptr, 0, Ask, &asker, 0, nullptr));
  ASSERT_TRUE(thread);
  EXPECT_EQ(win32::WaitAnsweringSentMessages(thread.get(), 30000), WAIT_OBJECT_0);
  EXPECT_EQ(asker.answer.load(), kAnswer);
  MSG message;
  EXPECT_TRUE(PeekMessageW(&message, window.Handle(), WM_APP + 1, WM_APP + 1, PM_REMOVE));
}

TEST(MessageWaitTest, ATimedWaitAnswersSentMessagesAndEndsOnTime) {
  OwnWindow window;
  Asker asker{window.Handle()};
  const UniqueHandle thread(CreateThread(nullptr, 0, Ask, &asker, 0, nullptr));
  ASSERT_TRUE(thread);
  win32::Win32UiWait wait;
  for (int i = 0; i < 3000 && asker.answer.load() == 0; ++i) wait.Wait(10);
  EXPECT_EQ(asker.answer.load(), kAnswer);
  EXPECT_EQ(win32::WaitAnsweringSentMessages(nullptr, 20), static_cast<DWORD>(WAIT_TIMEOUT));
}

// The thread window's thread asks a window of the destroying thread just as it is told to end (as the
// offers window asks the main form for values): the destroying thread must answer while it waits.
TEST(MessageWaitTest, DestroyingAThreadWindowAnswersWhatItsThreadSends) {
  OwnWindow owner;
  std::atomic<bool> asking{false};
  std::atomic<LRESULT> answer{0};
  auto* window = new win32::TThreadHwnd([&](win32::TMessage& message) {
    if (message.Msg != kAskOwner) return;
    asking = true;
    Sleep(50);  // the owner is inside the destruction by now
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(owner.Handle(), kQuestion, 0, 0, SMTO_NORMAL, 5000, &result)) answer = result;
  });
  for (int i = 0; i < 1000 && !window->Handle(); ++i) Sleep(5);
  ASSERT_NE(window->Handle(), nullptr);
  ASSERT_TRUE(PostMessageW(window->Handle(), kAskOwner, 0, 0));
  while (!asking.load()) Sleep(1);
  delete window;
  EXPECT_EQ(answer.load(), kAnswer);
}

}  // namespace
