// The fake full installer against a stand-in for the stub's main window: the stub's tests trust
// what it sends and records, so its reports are decoded here byte by byte from the wire layout.
//   fake_installer_tests.exe  (fake_installer_signed.exe beside it)
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "InstallStatusReport.h"

namespace {

using fake_installer::InstallStatusReport;

std::wstring BesideSelf(const wchar_t* name) {
  wchar_t self[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, length);
  return path.substr(0, path.find_last_of(L'\\') + 1) + name;
}

std::string ReadText(const std::wstring& path) {
  std::string text;
  if (FILE* file = _wfopen(path.c_str(), L"rb")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof(buffer), file)) > 0;) text.append(buffer, n);
    fclose(file);
  }
  return text;
}

std::string Utf8(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
  out.resize(n - 1);
  return out;
}

struct Received {
  ULONG_PTR kind;
  std::vector<std::uint8_t> bytes;
};
std::vector<Received> gReceived;

LRESULT CALLBACK StubWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    const auto* bytes = static_cast<const std::uint8_t*>(data->lpData);
    gReceived.push_back({data->dwData, std::vector<std::uint8_t>(bytes, bytes + data->cbData)});
    return 1;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// A hidden "TMainForm" window of this process, which is the fake's parent.
class FakeInstallerTest : public testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = StubWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TMainForm";
    RegisterClassW(&windowClass);
    window_ = CreateWindowExW(0, L"TMainForm", L"stub", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(window_);
    gReceived.clear();
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring unique = std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(GetTickCount());
    log_ = std::wstring(temp) + L"fake_installer_log_" + unique + L".txt";
    trace_ = std::wstring(temp) + L"fake_installer_trace_" + unique + L".txt";
    SetEnvironmentVariableW(L"GEARWISE_FAKE_INSTALLER_LOG", log_.c_str());
    SetEnvironmentVariableW(L"GEARWISE_FAKE_INSTALLER_TRACE", trace_.c_str());
    SetEnvironmentVariableW(L"GEARWISE_FAKE_INSTALLER_DELAY_MS", L"0");
  }
  void TearDown() override {
    for (const wchar_t* name : {L"GEARWISE_FAKE_INSTALLER_LOG", L"GEARWISE_FAKE_INSTALLER_TRACE",
                                L"GEARWISE_FAKE_INSTALLER_DELAY_MS", L"GEARWISE_FAKE_INSTALLER_SIGNAL_EVENT",
                                L"GEARWISE_FAKE_INSTALLER_LINGER_MS", L"GEARWISE_FAKE_INSTALLER_EXIT"})
      SetEnvironmentVariableW(name, nullptr);
    if (window_) DestroyWindow(window_);
    DeleteFileW(log_.c_str());
    DeleteFileW(trace_.c_str());
  }

  bool Start(const std::wstring& commandLine) {
    std::wstring mutableLine = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    return CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process_) != FALSE;
  }
  // Serves this thread's window until one of the handles is signalled; its index, or -1 on time-out.
  int PumpUntil(std::vector<HANDLE> handles, DWORD milliseconds = 30000) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    for (;;) {
      const ULONGLONG now = GetTickCount64();
      if (now >= deadline) return -1;
      const DWORD r = MsgWaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE,
                                                static_cast<DWORD>(deadline - now), QS_ALLINPUT);
      if (r < WAIT_OBJECT_0 + handles.size()) return static_cast<int>(r - WAIT_OBJECT_0);
      if (r != WAIT_OBJECT_0 + handles.size()) return -1;
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
  }
  DWORD ExitCode() {
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }
  void TearDownProcess() {
    if (!process_.hProcess) return;
    TerminateProcess(process_.hProcess, 255);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    process_ = {};
  }
  ~FakeInstallerTest() override { TearDownProcess(); }

  HWND window_ = nullptr;
  std::wstring log_, trace_;
  PROCESS_INFORMATION process_{};
};

// The report as the wire layout gives it: action, percentage, a 32-bit little-endian byte count and
// that many bytes of UTF-16LE text.
InstallStatusReport Decode(const std::vector<std::uint8_t>& bytes) {
  InstallStatusReport report;
  report.action = bytes.at(0);
  report.percent = bytes.at(1);
  const std::uint32_t length = bytes.at(2) | bytes.at(3) << 8 | bytes.at(4) << 16 | static_cast<std::uint32_t>(bytes.at(5)) << 24;
  EXPECT_EQ(bytes.size(), 6 + length) << "the length field covers the text exactly";
  EXPECT_EQ(length % 2, 0u);
  for (std::size_t i = 6; i + 1 < bytes.size(); i += 2)
    report.status.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
  return report;
}

TEST_F(FakeInstallerTest, RecordsItsCommandLineAndReportsAnInstallationToItsParentsWindow) {
  const std::wstring commandLine = L"\"" + BesideSelf(L"fake_installer_signed.exe") +
                                   L"\" /Execute /Language:\"ENU\" /Campaign:\"caf\u00e9 \"\"x\"\"\" /StubParam:\"Gearwise_0000BEEF_00C0FFEE\"";
  ASSERT_TRUE(Start(commandLine));
  ASSERT_EQ(PumpUntil({process_.hProcess}), 0);
  EXPECT_EQ(ExitCode(), 0u);

  EXPECT_EQ(ReadText(log_), Utf8(commandLine) + "\n");

  std::vector<InstallStatusReport> reports;
  for (const auto& received : gReceived) {
    EXPECT_EQ(received.kind, 77287u);
    reports.push_back(Decode(received.bytes));
  }
  EXPECT_EQ(reports, fake_installer::StandardReportSeries());
  // What the stub's progress page relies on: it starts with "prepare", removes the old version,
  // installs from 0 to 100 without going back, carries texts, and ends with "done" at 100.
  ASSERT_GE(reports.size(), 4u);
  EXPECT_EQ(reports.front().action, 0);
  EXPECT_EQ(reports.back().action, 1);
  EXPECT_EQ(reports.back().percent, 100);
  int lastInstall = -1, uninstalls = 0;
  for (const auto& report : reports) {
    EXPECT_FALSE(report.status.empty());
    if (report.action == 2) ++uninstalls;
    if (report.action != 3) continue;
    EXPECT_GE(report.percent, lastInstall);
    lastInstall = report.percent;
  }
  EXPECT_GT(uninstalls, 0);
  EXPECT_EQ(lastInstall, 100);

  const std::string trace = ReadText(trace_);
  EXPECT_NE(trace.find(" parent\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("-> 1\n"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("event"), std::string::npos) << "no event without the switch: " << trace;
  EXPECT_NE(trace.find("exit 0\n"), std::string::npos) << trace;
}

TEST_F(FakeInstallerTest, SignalsTheStubEventAndOutlivesItThenExitsWithTheCodeAsked) {
  const std::wstring name = L"Gearwise_" + std::to_wstring(GetTickCount()) + L"_00ABCDEF";
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, name.c_str());
  ASSERT_TRUE(event);
  SetEnvironmentVariableW(L"GEARWISE_FAKE_INSTALLER_SIGNAL_EVENT", L"1");
  SetEnvironmentVariableW(L"GEARWISE_FAKE_INSTALLER_LINGER_MS", L"1500");
  SetEnvironmentVariableW(L"GEARWISE_FAKE_INSTALLER_EXIT", L"42");
  ASSERT_TRUE(Start(L"\"" + BesideSelf(L"fake_installer_signed.exe") + L"\" /Execute /StubParam:\"" + name + L"\""));

  EXPECT_EQ(PumpUntil({event, process_.hProcess}), 0) << "the event comes first";
  EXPECT_EQ(WaitForSingleObject(process_.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "still running";
  EXPECT_EQ(gReceived.size(), fake_installer::StandardReportSeries().size()) << "reports before the event";
  ASSERT_EQ(PumpUntil({process_.hProcess}), 0);
  EXPECT_EQ(ExitCode(), 42u);
  EXPECT_NE(ReadText(trace_).find("event " + Utf8(name) + " signalled\n"), std::string::npos);
  CloseHandle(event);
}

}  // namespace
