#pragma once
// Starting the stub under test as a process and looking at its windows.
#include <windows.h>

#include <string>

namespace stubtest {

// The stub executable under test (the first argument of the test program).
const std::wstring& StubPath();
void SetStubPath(std::wstring path);

class StubProcess {
 public:
  explicit StubProcess(const std::wstring& arguments = L"") : StubProcess(arguments, StubPath()) {}
  // Runs another copy of the stub (its file name carries campaign data).
  StubProcess(const std::wstring& arguments, const std::wstring& executable);
  ~StubProcess();
  StubProcess(const StubProcess&) = delete;
  StubProcess& operator=(const StubProcess&) = delete;

  bool Started() const { return process_.hProcess != nullptr; }
  DWORD Id() const { return process_.dwProcessId; }
  // Waits until the process idles in its message loop.
  bool WaitIdle(DWORD milliseconds = 20000);
  // Ends the process at once, as a task kill would, and waits for it to be gone.
  void Kill();
  // Waits for the end of the process; its exit code, or STILL_ACTIVE on time-out.
  DWORD WaitExit(DWORD milliseconds = 20000);
  // A top-level window of this process with the class name, waiting up to the time given.
  HWND FindWindowOfClass(const wchar_t* className, DWORD milliseconds = 10000) const;

 private:
  PROCESS_INFORMATION process_{};
};

// The text of the message box's message (its static control 0xFFFF).
std::wstring MessageBoxText(HWND box);
std::wstring WindowText(HWND window);

}  // namespace stubtest
