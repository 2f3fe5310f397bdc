// A small program for the process and trust tests: started by the process tests, and signed (twice,
// by different certificates), tampered with and left unsigned by the trust fixtures.
//
//   test_child.exe [signal <inherited event handle, decimal>] [sleep <milliseconds>] [exit <code>]
//
// Exit code: the given code, or 100 when the event could not be signalled.
#include <windows.h>

#include <cstdlib>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  int code = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::wcscmp(argv[i], L"signal") == 0) {
      const auto value = static_cast<uintptr_t>(std::wcstoull(argv[i + 1], nullptr, 10));
      if (!SetEvent(reinterpret_cast<HANDLE>(value))) return 100;
    } else if (std::wcscmp(argv[i], L"sleep") == 0) {
      Sleep(static_cast<DWORD>(std::wcstoul(argv[i + 1], nullptr, 10)));
    } else if (std::wcscmp(argv[i], L"exit") == 0) {
      code = std::wcstol(argv[i + 1], nullptr, 10);
    }
  }
  return code;
}
