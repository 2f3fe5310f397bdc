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
#include <memory>
#include <string>
#include <vector>

#include "Capture.h"
#include "InstallStatusReport.h"
#include "StubProcess.h"
#include "StubWindows.h"

namespace {

constexpr wchar_t kSettingsKey[] = L"SOFTWARE\\Lumivane\\Gearwise\\2.x\\Settings";
constexpr WPARAM kTrayPauseResume = 201;
// The content area counts as settled when its pixels stay the same this long: longer than the pause
// between two frames of an animation, shorter than the time a finished page stays.
constexpr DWORD kSteadyMs = 600;
constexpr DWORD kSettleLimitMs = 10000;

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// The stub's window, started and on its progress page.
struct Setup {
  std::unique_ptr<stubtest::StubProcess> stub;
  HWND form = nullptr;
  HWND line = nullptr;
  HWND bar = nullptr;

  bool Start(const std::wstring& program) {
    stub = std::make_unique<stubtest::StubProcess>(L"", program);
    if (!stub->Started()) {
      std::printf("demo: the stub could not be started (error %lu)\n", GetLastError());
      return false;
    }
    form = stubtest::WaitForShownForm(*stub, L"TFrameWelcome");
    HWND start = form ? stubtest::WaitForStartButton(form) : nullptr;
    if (!start || !stubtest::ClickControl(start)) {
      std::printf("demo: no welcome page with its Start button appeared\n");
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
  bool Running() const { return stub && stub->WaitExit(0) == STILL_ACTIVE; }

  std::wstring Line() const { return stubtest::ControlText(line); }
  int Bar() const { return stubtest::ProgressPosition(bar); }

  // Waits until `ready` holds, looking every 20 ms.
  template <typename Ready>
  bool WaitFor(Ready ready, DWORD milliseconds) const {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    while (GetTickCount64() < deadline && Running()) {
      if (ready()) return true;
      Sleep(20);
    }
    return false;
  }

  // Waits until the content area above the footer has settled: a fade or an animation in progress
  // would be caught half-drawn. Settled means the same pixels in grabs spread over kSteadyMs (the bar
  // in the footer may keep moving meanwhile); false when that did not happen within kSettleLimitMs.
  bool WaitForSettledContent() const {
    HWND content = stubtest::WaitForDescendant(form, L"TProgressContent", 2000);
    if (!content) return false;
    vcltest::TPixels steady;
    ULONGLONG steadySince = 0;
    const ULONGLONG deadline = GetTickCount64() + kSettleLimitMs;
    while (GetTickCount64() < deadline && Running()) {
      vcltest::TPixels now = vcltest::CaptureScreen(stubtest::ScreenRect(content));
      const ULONGLONG at = GetTickCount64();
      if (steady.Empty() || now.Rgb != steady.Rgb) {
        steady = std::move(now);
        steadySince = at;
      } else if (at - steadySince >= kSteadyMs) {
        return true;
      }
      Sleep(100);
    }
    return false;
  }

  // Saves what the screen shows of the window once its content has settled.
  bool Capture(const std::wstring& folder, const wchar_t* name) const {
    const bool settled = WaitForSettledContent();
    const std::wstring path = folder + L"\\" + name + L".png";
    const bool saved = vcltest::SavePng(vcltest::CaptureScreen(stubtest::ScreenRect(form)), path);
    std::printf("demo: %-22s line \"%s\", bar %d%s%s\n", Utf8(name).c_str(), Utf8(Line()).c_str(), Bar(),
                settled ? "" : "  (still changing)", saved ? "" : "  (NOT SAVED)");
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
    // Captured once it has played its sequence, when it was still the page on screen afterwards
    // (a page caught at the end of its turn is taken on its next turn).
    bool captured = false;
    for (int turn = 0; turn < 2 && !captured; ++turn) {
      HWND shown = nullptr;
      setup.WaitFor([&] { return (shown = stubtest::WaitForDescendant(setup.form, page.className, 0)) != nullptr; }, 30000);
      if (!shown) break;
      captured = setup.Capture(folder, page.picture) && IsWindowVisible(shown);
      // Past this turn before the next look.
      if (!captured) setup.WaitFor([&] { return !IsWindowVisible(shown); }, 10000);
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
  const DWORD code = setup.stub->WaitExit(90000);
  std::printf("demo: the stub ended with exit code %lu\n", code);
  if (code == STILL_ACTIVE) setup.stub->Kill();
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
        failures += !setup.Capture(folder, L"device_printer");
      } else {
        std::printf("demo: the device page did not show\n");
        ++failures;
      }
    } else {
      ++failures;
    }
    setup.stub->Kill();
  }
  DeleteFileW(copy.c_str());
  return failures == 0 ? 0 : 1;
}

int Language(const std::wstring& stubPath, const std::wstring& folder, const std::wstring& code) {
  SetLanguage(code.c_str());
  Setup setup;
  int failures = setup.Start(stubPath) ? 0 : 1;
  if (failures == 0) {
    // The line in its language, and the first content page played.
    setup.WaitFor([&] { return setup.Bar() > 0; }, 20000);
    failures += !setup.Capture(folder, (L"progress_" + code).c_str());
  }
  setup.stub->Kill();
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
