#pragma once
// A hidden window that lives on a thread of its own with its own message loop. Messages sent to it
// from other threads run on its thread; that is how a worker and the UI thread hand work over.
#include <windows.h>

#include <atomic>
#include <cstdint>

#include "UniqueHandle.h"
#include "UtilWindow.h"
#include "Utils/Callback.h"

namespace win32 {

using TWndMethod = util::TCallback<void(TMessage& Message)>;

class TThreadHwnd : private IMessageReceiver {
 public:
  // Starts the thread at once; Handle() is 0 until the thread has created the window.
  TThreadHwnd();
  explicit TThreadHwnd(TWndMethod AProc);
  TThreadHwnd(const TThreadHwnd&) = delete;
  TThreadHwnd& operator=(const TThreadHwnd&) = delete;
  // Ends the loop (also when the window is not there yet) and waits for the thread.
  virtual ~TThreadHwnd();

  HWND Handle() const { return FHwnd.load(); }
  // 1 while the thread runs, 2 once it has finished.
  int32_t ThreadStatus() const { return FThreadStatus.load(); }
  // The default answer (DefWindowProcW of the window), for handlers that leave a message alone.
  void DefaultHandler(TMessage& Message);

 protected:
  // A subclass that overrides WndProc constructs the base without starting it, calls Start at the end
  // of its own constructor and Stop at the beginning of its destructor: the window's thread must not
  // call the override before the subclass is complete or after it is gone.
  struct TDeferredStart {};
  explicit TThreadHwnd(TDeferredStart, TWndMethod AProc = {});
  void Start();
  void Stop();

  // Every message of the window, on the window's thread: FProc when set, else DefaultHandler.
  virtual void WndProc(TMessage& Message);

 private:
  void ReceiveMessage(TMessage& Message) override { WndProc(Message); }
  static DWORD WINAPI ThreadBody(void* AParameter);
  void Run();

  std::atomic<HWND> FHwnd{nullptr};
  TWndMethod FProc;
  std::atomic<int32_t> FThreadStatus{0};
  UniqueHandle FThread;
  // Set by Stop, so that a loop not yet entered is never entered.
  std::atomic<bool> FQuitRequested{false};
};

}  // namespace win32
