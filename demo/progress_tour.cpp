// The progress page as a user watches it, captured into PNG files: the stub is started, its Start
// button clicked and the tray's pause command given as window messages, and the setup window is
// captured from the screen at the moments a user would look at it.
//   progress_tour.exe tour <gearwise-stub.exe> <folder>
//       a whole installation: the page at the start, during the download, paused, each content page
//       (while paused), and during the installation with a status of the full installer; the stub
//       must then end with exit code 0
//   progress_tour.exe device <gearwise-stub.exe> <folder>
//       a copy of the stub named for a printer: its device page
//   progress_tour.exe language <gearwise-stub.exe> <folder> <ENU|ESP|DEU|FRA|ITA|PTB>
//       the progress page in that language
// The download must come slowly enough to be watched (scripts/demo_progress.sh serves it so).
// Prints what it saw; exits 0 when every picture was taken (and, for the tour, the stub finished).
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Capture.h"
#include "InstallStatusReport.h"
#include "StubWindows.h"

namespace {

constexpr wchar_t kSettingsKey[] = L"SOFTWARE\\Lumivane\\Gearwise\\2.x\\Settings";
constexpr WPARAM kTrayPauseResume = 201;
// A content page is captured this long after it shows: its text and animation have played and it
// stays about two seconds more.
constexpr DWORD kContentPageSettleMs = 4000;

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

struct Process {
  PROCESS_INFORMATION info{};
  bool Start(const std::wstring& program) {
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    return CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &info) != FALSE;
  }
  bool Running() const { return WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT; }
  DWORD WaitExit(DWORD milliseconds) {
    if (WaitForSingleObject(info.hProcess, milliseconds) != WAIT_OBJECT_0) return STILL_ACTIVE;
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    return code;
  }
  void Kill() {
    TerminateProcess(info.hProcess, 1);
    WaitForSingleObject(info.hProcess, 10000);
  }
  ~Process() {
    if (info.hProcess) CloseHandle(info.hProcess);
    if (info.hThread) CloseHandle(info.hThread);
  }
};

struct TopWindowSearch {
  DWORD processId;
  HWND found = nullptr;
};

BOOL CALLBACK MatchMainForm(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<TopWindowSearch*>(parameter);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (processId != search.processId || lstrcmpW(name, L"TMainForm") != 0) return TRUE;
  search.found = window;
  return FALSE;
}

HWND WaitForMainForm(const Process& stub, DWORD milliseconds) {
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  do {
    TopWindowSearch search{stub.info.dwProcessId};
    EnumWindows(MatchMainForm, reinterpret_cast<LPARAM>(&search));
    if (search.found && IsWindowVisible(search.found)) return search.found;
    Sleep(50);
  } while (GetTickCount64() < deadline && stub.Running());
  return nullptr;
}

// The stub's window, started and on its progress page.
struct Setup {
  Process stub;
  HWND form = nullptr;
  HWND line = nullptr;
  HWND bar = nullptr;

  bool Start(const std::wstring& program) {
    if (!stub.Start(program)) {
      std::printf("demo: the stub could not be started (error %lu)\n", GetLastError());
      return false;
    }
    form = WaitForMainForm(stub, 60000);
    HWND welcome = form ? stubtest::WaitForDescendant(form, L"TFrameWelcome", 20000) : nullptr;
    if (!welcome) {
      std::printf("demo: no welcome page appeared\n");
      return false;
    }
    // The page lays itself out once its texts are measured; then the buttons are in place. Start is
    // the wider of its two buttons.
    Sleep(1500);
    HWND start = nullptr;
    LONG widest = 0;
    for (HWND button : stubtest::DescendantsOfClass(welcome, L"TButton")) {
      const RECT rect = stubtest::ScreenRect(button);
      if (rect.right - rect.left > widest) {
        widest = rect.right - rect.left;
        start = button;
      }
    }
    if (!start || !stubtest::ClickControl(start)) {
      std::printf("demo: no Start button to click\n");
      return false;
    }
    HWND footer = stubtest::WaitForDescendant(form, L"TProgressFrameFooter", 20000);
    line = footer ? stubtest::WaitForDescendant(footer, L"TLabel", 5000) : nullptr;
    bar = footer ? stubtest::WaitForDescendant(footer, L"TProgressBar", 5000) : nullptr;
    if (!line || !bar) {
      std::printf("demo: the progress page did not appear after the click on Start\n");
      return false;
    }
    return true;
  }

  std::wstring Line() const { return stubtest::ControlText(line); }
  int Bar() const { return stubtest::ProgressPosition(bar); }

  // Waits until `ready` holds, looking every 20 ms.
  template <typename Ready>
  bool WaitFor(Ready ready, DWORD milliseconds) const {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    while (GetTickCount64() < deadline && stub.Running()) {
      if (ready()) return true;
      Sleep(20);
    }
    return false;
  }

  // Saves what the screen shows of the window.
  bool Capture(const std::wstring& folder, const wchar_t* name) const {
    Sleep(300);  // what was just changed reaches the screen
    const std::wstring path = folder + L"\\" + name + L".png";
    const bool saved = vcltest::SavePng(vcltest::CaptureScreen(stubtest::ScreenRect(form)), path);
    std::printf("demo: %-22s line \"%s\", bar %d%s\n", Utf8(name).c_str(), Utf8(Line()).c_str(), Bar(),
                saved ? "" : "  (NOT SAVED)");
    return saved;
  }
};

bool IsInstallerStatus(const std::wstring& line) {
  for (const auto& report : fake_installer::StandardReportSeries())
    if (report.action == fake_installer::kInstall && line == std::wstring(report.status.begin(), report.status.end()))
      return true;
  return false;
}

void SetLanguage(const wchar_t* code) {
  RegSetKeyValueW(HKEY_LOCAL_MACHINE, kSettingsKey, L"General.Language", REG_SZ, code,
                  static_cast<DWORD>((lstrlenW(code) + 1) * sizeof(wchar_t)));
}

// Each content page as it rotates, captured once it has played its sequence.
int CaptureContentPages(const Setup& setup, const std::wstring& folder) {
  const struct {
    const wchar_t* className;
    const wchar_t* picture;
  } pages[] = {{L"TContentPage1", L"content_page1"}, {L"TContentPage3", L"content_page3"},
               {L"TContentPage4", L"content_page4"}};
  int failures = 0;
  for (const auto& page : pages) {
    // The page shows; it is captured when it has shown long enough, and if it was still the one on
    // screen afterwards (otherwise its next turn is awaited).
    bool captured = false;
    for (int turn = 0; turn < 2 && !captured; ++turn) {
      HWND shown = nullptr;
      setup.WaitFor([&] { return (shown = stubtest::WaitForDescendant(setup.form, page.className, 0)) != nullptr; }, 30000);
      if (!shown) break;
      // Wait for it to leave first when it is already half through its turn.
      Sleep(kContentPageSettleMs);
      if (!IsWindowVisible(shown)) continue;
      captured = setup.Capture(folder, page.picture) && IsWindowVisible(shown);
    }
    if (!captured) {
      std::printf("demo: %ls was not captured\n", page.picture);
      ++failures;
    }
  }
  return failures;
}

int Tour(const std::wstring& stubPath, const std::wstring& folder) {
  SetLanguage(L"ENU");
  // The full installer's reports come slowly enough to be seen.
  SetEnvironmentVariableW(L"GEARWISE_FAKE_INSTALLER_DELAY_MS", L"400");
  Setup setup;
  if (!setup.Start(stubPath)) return 1;
  int failures = 0;
  setup.WaitFor([&] { return !setup.Line().empty() && setup.Line() != L"..."; }, 10000);
  Sleep(1000);  // the form shows again with its new page and paints it whole
  failures += !setup.Capture(folder, L"progress_start");
  if (!setup.WaitFor([&] { return setup.Bar() >= 35; }, 60000)) ++failures;
  failures += !setup.Capture(folder, L"progress_download");

  PostMessageW(setup.form, WM_COMMAND, kTrayPauseResume, 0);
  const std::wstring downloading = setup.Line();
  if (!setup.WaitFor([&] { return setup.Line() != downloading; }, 20000)) ++failures;
  failures += !setup.Capture(folder, L"progress_paused");
  // The content pages keep turning while the download is paused.
  failures += CaptureContentPages(setup, folder);

  PostMessageW(setup.form, WM_COMMAND, kTrayPauseResume, 0);
  if (!setup.WaitFor([&] { return IsInstallerStatus(setup.Line()); }, 90000)) {
    std::printf("demo: no status of the full installer appeared (line \"%s\")\n", Utf8(setup.Line()).c_str());
    ++failures;
  }
  failures += !setup.Capture(folder, L"progress_installing");
  const DWORD code = setup.stub.WaitExit(90000);
  std::printf("demo: the stub ended with exit code %lu\n", code);
  if (code == STILL_ACTIVE) setup.stub.Kill();
  return failures == 0 && code == 0 ? 0 : 1;
}

int Device(const std::wstring& stubPath, const std::wstring& folder) {
  SetLanguage(L"ENU");
  // The device comes from the stub's file name: the words before "-driver".
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring copy = std::wstring(temp) + L"HP LaserJet Printer-driver.exe";
  if (!CopyFileW(stubPath.c_str(), copy.c_str(), FALSE)) {
    std::printf("demo: could not copy the stub to %s\n", Utf8(copy).c_str());
    return 1;
  }
  int failures = 0;
  {
    Setup setup;
    if (setup.Start(copy)) {
      HWND device = nullptr;
      setup.WaitFor([&] { return (device = stubtest::WaitForDescendant(setup.form, L"TContentPage5", 0)) != nullptr; },
                    20000);
      if (device) {
        Sleep(kContentPageSettleMs);
        failures += !setup.Capture(folder, L"device_printer");
      } else {
        std::printf("demo: the device page did not show\n");
        ++failures;
      }
    } else {
      ++failures;
    }
    setup.stub.Kill();
  }
  DeleteFileW(copy.c_str());
  return failures == 0 ? 0 : 1;
}

int Language(const std::wstring& stubPath, const std::wstring& folder, const std::wstring& code) {
  SetLanguage(code.c_str());
  Setup setup;
  int failures = setup.Start(stubPath) ? 0 : 1;
  if (failures == 0) {
    // The line in its language, and the first content page's text faded in.
    setup.WaitFor([&] { return setup.Bar() > 0; }, 20000);
    Sleep(1500);
    failures += !setup.Capture(folder, (L"progress_" + code).c_str());
  }
  setup.stub.Kill();
  return failures == 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) {
    std::fwprintf(stderr, L"usage: progress_tour tour|device|language <gearwise-stub.exe> <folder> [language]\n");
    return 2;
  }
  const std::wstring mode = argv[1];
  int result = 2;
  if (mode == L"tour") result = Tour(argv[2], argv[3]);
  if (mode == L"device") result = Device(argv[2], argv[3]);
  if (mode == L"language" && argc >= 5) result = Language(argv[2], argv[3], argv[4]);
  RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSettingsKey, L"General.Language");
  std::fflush(stdout);
  return result;
}
