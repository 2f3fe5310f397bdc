// Measures the time from process start to the first wait in a program's message loop
// (WaitForInputIdle), for each program given, in rounds, and prints the median of each and the median
// ratio of each later program to the first.
//   startup_bench.exe [--no-warm-up] [--each] <runs> [shown:]<program.exe> [[shown:]<program.exe> ...]
// --no-warm-up: no first unmeasured start of each program (a caller that runs the bench round by round
// warms up once itself). --each: also print every run's time ("run <round> <program> <ms>").
// WaitForInputIdle returns when any thread of the program first waits for messages, which may be a
// helper thread or a wait before the program's window is shown. A program given as
// "shown:<program.exe>" is measured until a visible window of its first thread answers a sent
// message, that is until its window is shown and that thread is back at its messages.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct WindowSearch {
  DWORD processId;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectWindows(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<WindowSearch*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->processId) search->windows.push_back(window);
  return TRUE;
}

// A visible top-level window of the thread; null when it has none yet.
struct ThreadWindowSearch {
  DWORD threadId;
  HWND found;
};

BOOL CALLBACK FindVisibleThreadWindow(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<ThreadWindowSearch*>(context);
  if (GetWindowThreadProcessId(window, nullptr) != search->threadId || !IsWindowVisible(window)) return TRUE;
  search->found = window;
  return FALSE;
}

// Waits (up to 20 s) until the thread shows a top-level window and that window answers a sent message.
bool WaitForShownWindow(DWORD threadId, HANDLE process) {
  const ULONGLONG deadline = GetTickCount64() + 20000;
  while (GetTickCount64() < deadline) {
    ThreadWindowSearch search{threadId, nullptr};
    EnumWindows(FindVisibleThreadWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found) {
      DWORD_PTR ignored = 0;
      return SendMessageTimeoutW(search.found, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &ignored) != 0;
    }
    if (WaitForSingleObject(process, 1) == WAIT_OBJECT_0) return false;
  }
  return false;
}

// Milliseconds until the program idles in its message loop (or, with shown, until its window is
// shown and answers); negative on failure.
double MeasureOnce(const std::wstring& argument) {
  const bool shown = argument.rfind(L"shown:", 0) == 0;
  const std::wstring program = shown ? argument.substr(6) : argument;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + program + L"\"";
  LARGE_INTEGER frequency, start, idle;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return -1;
  DWORD waited = WaitForInputIdle(process.hProcess, 20000);
  if (waited == 0 && shown && !WaitForShownWindow(process.dwThreadId, process.hProcess)) waited = WAIT_FAILED;
  QueryPerformanceCounter(&idle);

  // Close it the way a user would, then make sure it is gone.
  WindowSearch search{process.dwProcessId, {}};
  EnumWindows(CollectWindows, reinterpret_cast<LPARAM>(&search));
  for (HWND window : search.windows) PostMessageW(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (waited != 0) return -1;
  return 1000.0 * static_cast<double>(idle.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  bool warmUp = true, each = false;
  int first = 1;
  for (; first < argc && std::wcsncmp(argv[first], L"--", 2) == 0; ++first) {
    if (std::wcscmp(argv[first], L"--no-warm-up") == 0) {
      warmUp = false;
    } else if (std::wcscmp(argv[first], L"--each") == 0) {
      each = true;
    } else {
      std::fwprintf(stderr, L"startup_bench: unknown option %ls\n", argv[first]);
      return 2;
    }
  }
  if (argc - first < 2) {
    std::fwprintf(stderr, L"usage: startup_bench [--no-warm-up] [--each] <runs> [shown:]<program.exe>...\n");
    return 2;
  }
  const int runs = std::max(1, _wtoi(argv[first]));
  wchar_t** program = argv + first + 1;
  const int programs = argc - first - 1;
  std::vector<std::vector<double>> times(programs);
  if (warmUp)
    for (int i = 0; i < programs; ++i) MeasureOnce(program[i]);  // file cache and Wine's own start-up
  // Round by round, so that the machine's changing load falls on every program alike.
  for (int r = 0; r < runs; ++r) {
    for (int i = 0; i < programs; ++i) {
      const double ms = MeasureOnce(program[i]);
      if (ms < 0) {
        std::fwprintf(stderr, L"startup_bench: %ls did not reach its message loop\n", program[i]);
        return 1;
      }
      times[i].push_back(ms);
      if (each) std::wprintf(L"run %d %ls %.1f\n", r + 1, program[i], ms);
    }
  }
  const auto median = [](std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  for (int i = 0; i < programs; ++i) std::wprintf(L"%ls %.1f\n", program[i], median(times[i]));
  // Each later program against the first, as the median of the rounds' ratios.
  for (int i = 1; i < programs; ++i) {
    std::vector<double> ratios;
    for (int r = 0; r < runs; ++r) ratios.push_back(times[i][r] / times[0][r]);
    std::wprintf(L"ratio %ls %.3f\n", program[i], median(ratios));
  }
  return 0;
}
