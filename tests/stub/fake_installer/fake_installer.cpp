// A stand-in for the vendor's full installer, for the stub's end-to-end tests and the demo. The stub
// downloads it, checks its signature and runs it; it then behaves as the real one does towards the
// stub, and nothing else:
//   1. appends its whole command line (GetCommandLineW) as one UTF-8 line to the file named by
//      GEARWISE_FAKE_INSTALLER_LOG;
//   2. finds the stub's main window: the "TMainForm" window of its parent process, else any
//      "TMainForm" window, looking for up to GEARWISE_FAKE_INSTALLER_WINDOW_WAIT_MS (default 5000);
//   3. sends it the status reports of StandardReportSeries() (InstallStatusReport.h) as WM_COPYDATA
//      with dwData 77287, GEARWISE_FAKE_INSTALLER_DELAY_MS apart (default 20);
//   4. with GEARWISE_FAKE_INSTALLER_SIGNAL_EVENT=1: opens the event named by its /StubParam:"..."
//      switch, signals it, and stays alive GEARWISE_FAKE_INSTALLER_LINGER_MS more (default 3000) so
//      that a test sees the stub end while this process still runs;
//   5. exits with GEARWISE_FAKE_INSTALLER_EXIT (default 0).
// With GEARWISE_FAKE_INSTALLER_TRACE set, every step is appended to that file as a line:
//   window <hex handle> (parent|other) | window none
//   report <action> <percent> "<status>" -> <answer> | ... -> failed <error>
//   event <name> signalled | event <name> not signalled <error> | event none
//   exit <code>
// File names are Windows paths (under Wine, Z:\... reaches the Linux file system).
#include <windows.h>
#include <tlhelp32.h>
#include <shellapi.h>

#include <cstdlib>
#include <string>

#include "InstallStatusReport.h"

namespace {

std::wstring Env(const wchar_t* name) {
  wchar_t buffer[32768];
  const DWORD n = GetEnvironmentVariableW(name, buffer, 32768);
  return n > 0 && n < 32768 ? std::wstring(buffer, n) : std::wstring();
}

DWORD EnvNumber(const wchar_t* name, DWORD fallback) {
  const std::wstring value = Env(name);
  return value.empty() ? fallback : static_cast<DWORD>(std::wcstoul(value.c_str(), nullptr, 0));
}

std::string Utf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// One line appended at once, so that concurrent runs never interleave within a line.
void AppendLine(const wchar_t* variable, const std::string& line) {
  const std::wstring path = Env(variable);
  if (path.empty()) return;
  HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

void Trace(const std::string& line) { AppendLine(L"GEARWISE_FAKE_INSTALLER_TRACE", line); }

// The value of /Name:value (or -Name:value), the name compared without regard to case, without one
// pair of enclosing quotes (the argument splitting removes them; a caller may have escaped them).
std::wstring SwitchValue(const wchar_t* name) {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!args) return {};
  std::wstring value;
  const size_t nameLength = wcslen(name);
  for (int i = 1; i < count; ++i) {
    const wchar_t* arg = args[i];
    if ((arg[0] == L'/' || arg[0] == L'-') && _wcsnicmp(arg + 1, name, nameLength) == 0 && arg[1 + nameLength] == L':') {
      value = arg + 2 + nameLength;
      if (value.size() >= 2 && value.front() == L'"' && value.back() == L'"') value = value.substr(1, value.size() - 2);
      break;
    }
  }
  LocalFree(args);
  return value;
}

DWORD ParentProcessId() {
  const DWORD self = GetCurrentProcessId();
  DWORD parent = 0;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == self) {
      parent = entry.th32ParentProcessID;
      break;
    }
  }
  CloseHandle(snapshot);
  return parent;
}

struct WindowSearch {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK FindOfProcess(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<WindowSearch*>(data);
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->processId && wcscmp(className, L"TMainForm") == 0) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// The stub that started this program; another stub's window only when the parent has none.
HWND FindStubWindow(bool& ofParent) {
  const DWORD parent = ParentProcessId();
  const ULONGLONG deadline = GetTickCount64() + EnvNumber(L"GEARWISE_FAKE_INSTALLER_WINDOW_WAIT_MS", 5000);
  for (;;) {
    if (parent != 0) {
      WindowSearch search{parent, nullptr};
      EnumWindows(FindOfProcess, reinterpret_cast<LPARAM>(&search));
      if (search.found) {
        ofParent = true;
        return search.found;
      }
    }
    if (GetTickCount64() >= deadline) break;
    Sleep(50);
  }
  ofParent = false;
  return FindWindowW(L"TMainForm", nullptr);
}

char HexDigit(unsigned v) { return "0123456789ABCDEF"[v & 15]; }

std::string HexHandle(HWND window) {
  auto value = reinterpret_cast<std::uintptr_t>(window);
  std::string out;
  do {
    out.insert(out.begin(), HexDigit(static_cast<unsigned>(value)));
    value >>= 4;
  } while (value);
  return "0x" + out;
}

void SendReports(HWND window) {
  const DWORD delay = EnvNumber(L"GEARWISE_FAKE_INSTALLER_DELAY_MS", 20);
  for (const auto& report : fake_installer::StandardReportSeries()) {
    auto payload = fake_installer::EncodeInstallStatus(report);
    COPYDATASTRUCT data{};
    data.dwData = fake_installer::kInstallStatusCopyDataKind;
    data.cbData = static_cast<DWORD>(payload.size());
    data.lpData = payload.data();
    DWORD_PTR answer = 0;
    const bool sent = SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                          SMTO_NORMAL | SMTO_ABORTIFHUNG, 5000, &answer) != 0;
    const std::wstring status(report.status.begin(), report.status.end());
    Trace("report " + std::to_string(report.action) + " " + std::to_string(report.percent) + " \"" + Utf8(status) +
          "\" -> " + (sent ? std::to_string(answer) : "failed " + std::to_string(GetLastError())));
    if (delay) Sleep(delay);
  }
}

void SignalStubEvent() {
  const std::wstring name = SwitchValue(L"StubParam");
  if (name.empty()) {
    Trace("event none");
    return;
  }
  HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name.c_str());
  if (event && SetEvent(event)) {
    Trace("event " + Utf8(name) + " signalled");
  } else {
    Trace("event " + Utf8(name) + " not signalled " + std::to_string(GetLastError()));
  }
  if (event) CloseHandle(event);
  Sleep(EnvNumber(L"GEARWISE_FAKE_INSTALLER_LINGER_MS", 3000));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  AppendLine(L"GEARWISE_FAKE_INSTALLER_LOG", Utf8(GetCommandLineW()));

  bool ofParent = false;
  if (HWND window = FindStubWindow(ofParent)) {
    Trace("window " + HexHandle(window) + (ofParent ? " parent" : " other"));
    SendReports(window);
  } else {
    Trace("window none");
  }

  if (Env(L"GEARWISE_FAKE_INSTALLER_SIGNAL_EVENT") == L"1") SignalStubEvent();

  const DWORD code = EnvNumber(L"GEARWISE_FAKE_INSTALLER_EXIT", 0);
  Trace("exit " + std::to_string(code));
  return static_cast<int>(code);
}
