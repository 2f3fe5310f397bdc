#include "ThreadHwnd.h"

#include <utility>

#include "MessageWait.h"

namespace win32 {
namespace {

constexpr int32_t kRunning = 1;
constexpr int32_t kFinished = 2;

}  // namespace

TThreadHwnd::TThreadHwnd() : TThreadHwnd(TWndMethod{}) {}

TThreadHwnd::TThreadHwnd(TWndMethod AProc) : FProc(std::move(AProc)) { Start(); }

TThreadHwnd::TThreadHwnd(TDeferredStart, TWndMethod AProc) : FProc(std::move(AProc)) {}

TThreadHwnd::~TThreadHwnd() { Stop(); }

void TThreadHwnd::Start() {
  if (FThread) return;
  FQuitRequested.store(false);
  FThreadStatus.store(kRunning);
  FThread.reset(CreateThread(nullptr, 0, ThreadBody, this, 0, nullptr));
}

void TThreadHwnd::Stop() {
  if (!FThread) return;
  // The thread publishes its window before it looks at the flag, and this side sets the flag before
  // it looks for the window: either the thread skips its loop or the quit message reaches it.
  FQuitRequested.store(true);
  if (HWND window = FHwnd.load()) PostMessageW(window, WM_QUIT, 0, 0);
  // The window's thread may be sending to a window of this thread (the main form's value queries)
  // just as it is told to end: the waits answer such messages, or both threads would wait for ever.
  while (FThreadStatus.load() != kFinished) {
    // A thread that died without finishing its body would otherwise keep this wait going for ever.
    if (WaitAnsweringSentMessages(FThread.get(), 10) != WAIT_TIMEOUT) break;
  }
  WaitAnsweringSentMessages(FThread.get(), INFINITE);
  FThread.reset();
}

void TThreadHwnd::WndProc(TMessage& Message) {
  if (FProc)
    FProc(Message);
  else
    DefaultHandler(Message);
}

void TThreadHwnd::DefaultHandler(TMessage& Message) {
  Message.Result = DefWindowProcW(FHwnd.load(), Message.Msg, Message.WParam, Message.LParam);
}

DWORD WINAPI TThreadHwnd::ThreadBody(void* AParameter) {
  static_cast<TThreadHwnd*>(AParameter)->Run();
  return 1;
}

void TThreadHwnd::Run() {
  {
    // Reached only by its handle, never by a broadcast: message-only.
    TUtilWindow window(true);
    if (window.Handle()) {
      window.SetReceiver(this);
      FHwnd.store(window.Handle());
      if (!FQuitRequested.load()) {
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
          TranslateMessage(&message);
          DispatchMessageW(&message);
        }
      }
    }
  }
  FHwnd.store(nullptr);
  // The last touch of the object: the destroying thread may free it as soon as it sees this.
  FThreadStatus.store(kFinished);
}

}  // namespace win32
