/*
 * Keeps a process-wide list of TThread objects and a message-only window that deletes self-freeing
 * threads after their body returns. A thread joins the list when constructed and leaves it when
 * destroyed. ThreadBody reads the window and free message under the lock, runs Execute, marks
 * itself finished and posts its own address. Module teardown clears the window, then deletes every
 * object still listed.
 */
#include "Thread.h"

#include <objbase.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "UtilWindow.h"
#include "Win32WindowMessages.h"
#include "WideString.h"

namespace win32 {
namespace {

// The module's state; exists between the module's start-up and its end.
struct ThreadModuleState final : IMessageReceiver {
  CRITICAL_SECTION Lock;
  std::vector<TThread*> Threads;  // owned
  // Set once teardown starts; after that, constructors and destructors leave the list alone and
  // queued free requests are ignored.
  bool Finalized = false;
  UINT FreeMessage = 0;
  std::unique_ptr<TUtilWindow> Window;
  HWND WindowHandle = nullptr;  // read by the threads, under the lock

  void ReceiveMessage(TMessage& Message) override;
};

ThreadModuleState* gModule = nullptr;

class Locked {
 public:
  explicit Locked(CRITICAL_SECTION& lock) : lock_(lock) { EnterCriticalSection(&lock_); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  ~Locked() { LeaveCriticalSection(&lock_); }

 private:
  CRITICAL_SECTION& lock_;
};

void ThreadModuleState::ReceiveMessage(TMessage& Message) {
  if (Message.Msg == FreeMessage) {
    // Posted by an object that frees itself, after its body has returned; anything else is ignored.
    auto* thread = reinterpret_cast<TThread*>(Message.WParam);
    bool listed = false;
    {
      Locked lock(Lock);
      // The lookup keeps an object that its owner has already destroyed from being deleted twice;
      // the delete comes after the lock is left, and the destructor locks again to leave the list.
      listed = !Finalized && std::find(Threads.begin(), Threads.end(), thread) != Threads.end();
    }
    if (listed) delete thread;
    return;
  }
  Message.Result = DefWindowProcW(Window ? Window->Handle() : nullptr, Message.Msg, Message.WParam, Message.LParam);
}

}  // namespace

TThread::TThread(TThreadProc AProc, bool AFreeOnTerminate, uint32_t ACoInitFlags)
    : FCoUninitializeFlags(ACoInitFlags), FProc(std::move(AProc)), FFreeOnTerminate(AFreeOnTerminate) {
  if (!gModule) return;
  Locked lock(gModule->Lock);
  // An object made before start-up or after teardown is never listed, so the module never frees
  // it.
  if (!gModule->Finalized) gModule->Threads.push_back(this);
}

TThread::~TThread() {
  if (FHandle) {
    // Terminate turns a running status into kTerminating and any other into kFinished, so WaitFor
    // below waits only for a body that was running.
    Terminate();
    if (WaitFor()) Sleep(10);
    FHandle.reset();
  }
  if (!gModule) return;
  Locked lock(gModule->Lock);
  if (gModule->Finalized) return;
  auto& threads = gModule->Threads;
  threads.erase(std::remove(threads.begin(), threads.end(), this), threads.end());
}

bool TThread::Start() {
  if (FHandle) return false;
  // The status is set before the thread exists, so the body sees kRunning the first time it checks
  // Terminated; a failed CreateThread falls back to kFinished.
  FStatus.store(kRunning);
  FHandle.reset(CreateThread(nullptr, 0, ThreadBody, this, 0, &FId));
  if (!FHandle) FStatus.store(kFinished);
  return static_cast<bool>(FHandle);
}

void TThread::Terminate() {
  int32_t expected = kRunning;
  if (!FStatus.compare_exchange_strong(expected, kTerminating)) FStatus.store(kFinished);
}

bool TThread::WaitFor() {
  const int32_t status = FStatus.load();
  if (!FHandle || (status != kRunning && status != kTerminating)) return false;
  // Polls in 10 ms steps; the loop ends when the status reaches kFinished, the handle is signalled
  // or the wait fails.
  while (FStatus.load() != kFinished) {
    if (WaitForSingleObject(FHandle.get(), 10) != WAIT_TIMEOUT) break;
  }
  return true;
}

void TThread::Execute() {
  if (FProc) FProc(*this);
}

DWORD WINAPI TThread::ThreadBody(void* AParameter) {
  auto* thread = static_cast<TThread*>(AParameter);
  // Where to ask for the object to be freed, taken while the module surely exists.
  HWND moduleWindow = nullptr;
  UINT freeMessage = 0;
  if (thread->FFreeOnTerminate && gModule) {
    Locked lock(gModule->Lock);
    if (!gModule->Finalized) {
      moduleWindow = gModule->WindowHandle;
      freeMessage = gModule->FreeMessage;
    }
  }
  // COM is uninitialised only when CoInitializeEx succeeded, and that includes S_FALSE for a
  // thread that was already initialised.
  const bool com = thread->FCoUninitializeFlags != 0 && SUCCEEDED(CoInitializeEx(nullptr, thread->FCoUninitializeFlags));
  thread->Execute();
  if (com) CoUninitialize();
  thread->FStatus.store(TThread::kFinished);
  // From here on the object may be freed at any moment; only its address is still used.
  if (moduleWindow) PostMessageW(moduleWindow, freeMessage, reinterpret_cast<WPARAM>(thread), 0);
  return 0;
}

TThreadModule::TThreadModule() {
  if (gModule) return;
  auto* module = new ThreadModuleState;
  InitializeCriticalSection(&module->Lock);
  module->FreeMessage = RegisterWindowMessageW(W(Win32WindowMessages().NewGuidText()));
  // Only posted messages reach it: message-only, which under Wine costs a tenth of a hidden pop-up.
  module->Window = std::make_unique<TUtilWindow>(true);
  module->Window->SetReceiver(module);
  module->WindowHandle = module->Window->Handle();
  gModule = module;
}

TThreadModule::~TThreadModule() {
  ThreadModuleState* module = gModule;
  if (!module) return;
  {
    Locked lock(module->Lock);
    // Cleared first, under the lock, so bodies that start from now on post no free request.
    module->WindowHandle = nullptr;
  }
  module->Window.reset();
  std::vector<TThread*> remaining;
  {
    Locked lock(module->Lock);
    module->Finalized = true;
    remaining.swap(module->Threads);
    // These deletes happen while Finalized is set, so the destructors skip the list, and any free
    // request still queued is ignored.
    for (TThread* thread : remaining) delete thread;
  }
  DeleteCriticalSection(&module->Lock);
  gModule = nullptr;
  delete module;
}

UINT TThreadModule::FreeMessage() { return gModule ? gModule->FreeMessage : 0; }

HWND TThreadModule::Window() { return gModule ? gModule->WindowHandle : nullptr; }

}  // namespace win32
