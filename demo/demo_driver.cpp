// Runs the stub the ways a user and the system do and prints what happened:
//   1. an interactive start: it reaches its message loop and shows its main window "TMainForm";
//   2. a second start while it runs (the window hidden): the second stub exits 0 and the first
//      one comes forward;
//   3. closing the main window ends the first stub.
// The silent run is the demo's second section (scripts/demo_silent.sh), against the local service.
//   demo_driver.exe <gearwise-stub.exe>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct Process {
  PROCESS_INFORMATION info{};
  bool Start(const std::wstring& program, const std::wstring& arguments) {
    std::wstring commandLine = L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    return CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &info) != FALSE;
  }
  DWORD WaitExit(DWORD milliseconds) {
    if (WaitForSingleObject(info.hProcess, milliseconds) != WAIT_OBJECT_0) {
      TerminateProcess(info.hProcess, 1);
      return STILL_ACTIVE;
    }
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    return code;
  }
  ~Process() {
    if (info.hProcess) CloseHandle(info.hProcess);
    if (info.hThread) CloseHandle(info.hThread);
  }
};

void PrintUtf8(const char* prefix, const std::wstring& text) {
  char utf8[1024];
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8, sizeof(utf8), nullptr, nullptr);
  std::printf("%s%s\n", prefix, n > 0 ? utf8 : "");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fwprintf(stderr, L"usage: demo_driver <gearwise-stub.exe>\n");
    return 2;
  }
  const std::wstring stub = argv[1];
  int failures = 0;

  Process first;
  if (!first.Start(stub, L"")) {
    std::printf("demo: the stub could not be started (error %lu)\n", GetLastError());
    return 1;
  }
  // Generous: the first program after a new Wine prefix waits for Wine's own start-up, which takes
  // long on a busy machine.
  const bool idle = WaitForInputIdle(first.info.hProcess, 120000) == 0;
  HWND mainForm = FindWindowW(L"TMainForm", nullptr);
  if (!idle || !mainForm) {
    std::printf("demo: the stub did not reach its message loop\n");
    first.WaitExit(0);
    return 1;
  }
  for (int i = 0; i < 200 && !IsWindowVisible(mainForm); ++i) Sleep(50);
  wchar_t title[256] = {};
  GetWindowTextW(mainForm, title, 256);
  std::printf("demo: 1. the stub runs its message loop; main window \"TMainForm\" (%s)\n",
              IsWindowVisible(mainForm) ? "visible, with its welcome page" : "hidden");
  PrintUtf8("demo:    window title: ", title);
  if (!IsWindowVisible(mainForm)) ++failures;
  // Hidden, as from the tray icon: the second start must bring it back.
  ShowWindow(mainForm, SW_HIDE);

  Process second;
  second.Start(stub, L"");
  const DWORD secondExit = second.WaitExit(30000);
  for (int i = 0; i < 100 && !IsWindowVisible(mainForm); ++i) Sleep(50);
  std::printf("demo: 2. a second stub ended with exit code %lu; the first one is now %s\n", secondExit,
              IsWindowVisible(mainForm) ? "visible and in front" : "still hidden");
  if (secondExit != 0 || !IsWindowVisible(mainForm)) ++failures;

  PostMessageW(mainForm, WM_CLOSE, 0, 0);
  const DWORD firstExit = first.WaitExit(30000);
  std::printf("demo: 3. WM_CLOSE to the main window: the stub ended with exit code %lu\n", firstExit);
  if (firstExit != 0) ++failures;

  std::printf("demo: %s\n", failures == 0 ? "done" : "something did not behave as expected");
  return failures == 0 ? 0 : 1;
}
