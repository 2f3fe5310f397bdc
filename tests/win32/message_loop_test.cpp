// The message loop and the guard of window procedures: an exception thrown while a message is
// handled leaves the loop as an ordinary C++ exception instead of ending the process.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>

#include "MessageLoop.h"

namespace {

constexpr UINT kThrow = WM_APP + 1;
constexpr UINT kQuit = WM_APP + 2;
int handled = 0;

LRESULT CALLBACK ThrowingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return win32::CallWindowProcGuarded([&]() -> LRESULT {
    if (message == kThrow) {
      ++handled;
      throw std::runtime_error("handler failed");
    }
    if (message == kQuit) {
      ++handled;
      PostQuitMessage(0);
      return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  });
}

class MessageLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ThrowingWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"GearwiseMessageLoopTest";
    RegisterClassW(&windowClass);
    window_ = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              windowClass.hInstance, nullptr);
    ASSERT_NE(window_, nullptr);
    handled = 0;
  }
  void TearDown() override { DestroyWindow(window_); }

  HWND window_ = nullptr;
};

TEST_F(MessageLoopTest, EndsAtTheQuitMessage) {
  PostMessageW(window_, kQuit, 0, 0);
  win32::RunMessageLoop();
  EXPECT_EQ(handled, 1);
}

TEST_F(MessageLoopTest, AnExceptionOfAWindowProcedureLeavesTheLoop) {
  PostMessageW(window_, kThrow, 0, 0);
  PostMessageW(window_, kQuit, 0, 0);
  EXPECT_THROW(win32::RunMessageLoop(), std::runtime_error);
  EXPECT_EQ(handled, 1);  // the loop ended right after the dispatch that threw
  // Nothing is kept for the next loop.
  win32::RunMessageLoop();
  EXPECT_EQ(handled, 2);
}

// A message sent from the same thread is handled outside any loop: the exception waits for the loop.
TEST_F(MessageLoopTest, AnExceptionOfASentMessageReachesTheNextLoop) {
  SendMessageW(window_, kThrow, 0, 0);
  PostMessageW(window_, kQuit, 0, 0);
  EXPECT_THROW(win32::RunMessageLoop(), std::runtime_error);
  win32::RunMessageLoop();
  EXPECT_EQ(handled, 2);
}

}  // namespace
