// Measures the time from process start to the first wait in a program's message loop
// (WaitForInputIdle), for each program given, in rounds, and prints the median of each and the median
// ratio of each later program to the first.
//   startup_bench.exe <runs> <program.exe> [<program.exe> ...]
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

// Milliseconds until the program idles in its message loop; negative on failure.
double MeasureOnce(const std::wstring& program) {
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
  const DWORD waited = WaitForInputIdle(process.hProcess, 20000);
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
  if (argc < 3) {
    std::fwprintf(stderr, L"usage: startup_bench <runs> <program.exe>...\n");
    return 2;
  }
  const int runs = std::max(1, _wtoi(argv[1]));
  const int programs = argc - 2;
  std::vector<std::vector<double>> times(programs);
  for (int i = 0; i < programs; ++i) MeasureOnce(argv[i + 2]);  // warm-up: file cache and Wine's own start-up
  // Round by round, so that the machine's changing load falls on every program alike.
  for (int r = 0; r < runs; ++r) {
    for (int i = 0; i < programs; ++i) {
      const double ms = MeasureOnce(argv[i + 2]);
      if (ms < 0) {
        std::fwprintf(stderr, L"startup_bench: %ls did not reach its message loop\n", argv[i + 2]);
        return 1;
      }
      times[i].push_back(ms);
    }
  }
  const auto median = [](std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  for (int i = 0; i < programs; ++i) std::wprintf(L"%ls %.1f\n", argv[i + 2], median(times[i]));
  // Each later program against the first, as the median of the rounds' ratios.
  for (int i = 1; i < programs; ++i) {
    std::vector<double> ratios;
    for (int r = 0; r < runs; ++r) ratios.push_back(times[i][r] / times[0][r]);
    std::wprintf(L"ratio %ls %.3f\n", argv[i + 2], median(ratios));
  }
  return 0;
}
