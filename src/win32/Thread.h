#pragma once
// The maker's general worker thread and its module. The module keeps every thread object in a
// process-wide list and owns a message-only window on the thread that started the module, through which a
// thread that frees itself on termination is freed on that thread, after its body has returned.
#include <windows.h>

#include <atomic>
#include <cstdint>

#include "UniqueHandle.h"
#include "Utils/Callback.h"

namespace win32 {

class TThread;
using TThreadProc = util::TCallback<void(TThread& Thread)>;

class TThread {
 public:
  // Not started yet. ACoInitFlags other than 0 initialise COM on the thread with those flags.
  explicit TThread(TThreadProc AProc = {}, bool AFreeOnTerminate = false, uint32_t ACoInitFlags = 0);
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;
  // Asks the body to end, waits for it and leaves the module's list.
  virtual ~TThread();

  // Runs Execute on a new thread. A subclass that overrides Execute calls it once fully constructed.
  bool Start();
  // Asks a running body to end (it looks at Terminated); a thread that is not running counts as finished.
  void Terminate();
  // Waits until a running or terminating body has returned; false when there was nothing to wait for.
  bool WaitFor();
  bool Terminated() const { return FStatus.load() != kRunning; }
  DWORD ThreadId() const { return FId; }

  static constexpr int32_t kRunning = 2;
  static constexpr int32_t kTerminating = 3;
  static constexpr int32_t kFinished = 4;

 protected:
  // Calls FProc with the object when set.
  void Execute();

 private:
  static DWORD WINAPI ThreadBody(void* AParameter);

  DWORD FId = 0;
  UniqueHandle FHandle;
  uint32_t FCoUninitializeFlags;
  std::atomic<int32_t> FStatus{0};
  TThreadProc FProc;
  bool FFreeOnTerminate;
};

// Module start-up (on construction) and end (on destruction), once per process, on the UI thread,
// before any TThread exists. Objects still listed at the end are freed then.
class TThreadModule {
 public:
  TThreadModule();
  TThreadModule(const TThreadModule&) = delete;
  TThreadModule& operator=(const TThreadModule&) = delete;
  ~TThreadModule();
  // The message that asks the module's window to free a terminated thread object (in wParam).
  static UINT FreeMessage();
  static HWND Window();
};

}  // namespace win32
