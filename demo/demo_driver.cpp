// Starts the stub, waits until it idles in its message loop, finds its main window, closes it the
// way the system does (WM_CLOSE) and prints how the process ended.
//   demo_driver.exe <gearwise-stub.exe> [stub arguments...]
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fwprintf(stderr, L"usage: demo_driver <gearwise-stub.exe> [arguments...]\n");
    return 2;
  }
  std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\"";
  for (int i = 2; i < argc; ++i) commandLine += L" " + std::wstring(argv[i]);

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    std::printf("demo: the stub could not be started (error %lu)\n", GetLastError());
    return 1;
  }
  std::wprintf(L"demo: started %ls (process %lu)\n", commandLine.c_str(), process.dwProcessId);

  const DWORD idle = WaitForInputIdle(process.hProcess, 30000);
  HWND mainForm = FindWindowW(L"TMainForm", nullptr);
  int result = 0;
  if (idle == 0 && mainForm) {
    std::printf("demo: the stub reached its message loop; main window \"TMainForm\" found (%s)\n",
                IsWindowVisible(mainForm) ? "visible" : "hidden");
    PostMessageW(mainForm, WM_CLOSE, 0, 0);
    std::printf("demo: sent WM_CLOSE to the main window\n");
  } else {
    std::printf("demo: the stub did not show its main window (wait result %lu)\n", idle);
    result = 1;
  }
  if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
    std::printf("demo: the stub did not end within 30 s; terminating it\n");
    TerminateProcess(process.hProcess, 1);
    result = 1;
  }
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  std::printf("demo: the stub ended with exit code %lu\n", exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return result != 0 ? result : static_cast<int>(exitCode);
}
