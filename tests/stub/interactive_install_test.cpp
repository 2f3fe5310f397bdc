// The whole interactive installation as a user watches it: the welcome page's Start, the status line
// and the orange bar following a slow download, a pause and a resume from the tray's command, the
// full installer's own reports on the line, the cancel button greyed out once the installation proper
// has begun, and the end: one "install_finish" and exit code 0. The test only looks from outside, as
// the user does: the page's controls are found by their class names, read by the messages any window
// answers, and clicked with posted mouse messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "InstallStatusReport.h"
#include "SetupFile.h"
#include "StubProcess.h"
#include "StubWindows.h"
#include "TrustedRoot.h"
#include "VendorService.h"

namespace {

using stubtest::StubProcess;
using stubtest::VendorService;

constexpr wchar_t kStubDevKey[] = L"SOFTWARE\\Lumivane\\Gearwise\\StubDev";
constexpr wchar_t kSettingsKey[] = L"SOFTWARE\\Lumivane\\Gearwise\\2.x\\Settings";
constexpr char kDownloadPath[] = "/en/gearwise/gearwise-setup.exe";
constexpr WPARAM kTrayPauseResume = 201;
// The download takes about this long at the rate the service sends it: long enough to watch the bar
// move and to pause it halfway.
constexpr long long kDownloadSeconds = 8;

// The English table's status lines, as the page shows them (the percentage is on the bar).
const std::wstring kDownloading = L"Loading program files...";
const std::wstring kPaused = L"Lumivane Gearwise installation paused...";
const std::wstring kFinalizing = L"Finalizing the installation...";

// What the page showed at one moment.
struct Seen {
  std::wstring line;
  int bar = -1;
  bool cancelEnabled = false;
  bool operator==(const Seen&) const = default;
};

std::string Describe(const std::vector<Seen>& seen) {
  std::string out;
  for (const Seen& s : seen) {
    out += "  [" + std::string(s.line.begin(), s.line.end()) + "] " + std::to_string(s.bar) +
           (s.cancelEnabled ? " cancel\n" : " no-cancel\n");
  }
  return out;
}

class ScopedRegistryValue {
 public:
  ScopedRegistryValue(const wchar_t* key, const wchar_t* name, const std::wstring& text) : key_(key), name_(name) {
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, key, name, REG_SZ, text.c_str(),
                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  ScopedRegistryValue(const wchar_t* key, const wchar_t* name, DWORD value) : key_(key), name_(name) {
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, key, name, REG_DWORD, &value, sizeof(value));
  }
  ~ScopedRegistryValue() { RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, key_, name_); }
  ScopedRegistryValue(const ScopedRegistryValue&) = delete;
  ScopedRegistryValue& operator=(const ScopedRegistryValue&) = delete;

 private:
  const wchar_t* key_;
  const wchar_t* name_;
};

// An environment variable of this process, inherited by the stub and so by the full installer.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const wchar_t* name, const std::wstring& value) : name_(name) {
    SetEnvironmentVariableW(name, value.c_str());
  }
  ~ScopedEnvironment() { SetEnvironmentVariableW(name_, nullptr); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const wchar_t* name_;
};

// The progress page's footer controls.
struct ProgressControls {
  HWND line = nullptr;
  HWND bar = nullptr;
  HWND cancel = nullptr;
  bool Found() const { return line && bar && cancel; }
  Seen Look() const { return {stubtest::ControlText(line), stubtest::ProgressPosition(bar), IsWindowEnabled(cancel) != FALSE}; }
  // Whether every control answered: at the end the stub's windows go while they are being read.
  static bool Answered(const Seen& seen) { return !seen.line.empty() && seen.bar >= 0; }
  bool StillThere() const { return IsWindow(line) && IsWindow(bar) && IsWindow(cancel); }
};

ProgressControls FindProgressControls(HWND form) {
  ProgressControls controls;
  HWND page = stubtest::WaitForDescendant(form, L"TFrameProgress", 20000);
  if (!page) return controls;
  HWND footer = stubtest::WaitForDescendant(page, L"TProgressFrameFooter", 5000);
  if (!footer) return controls;
  controls.line = stubtest::WaitForDescendant(footer, L"TLabel", 5000);
  controls.bar = stubtest::WaitForDescendant(footer, L"TProgressBar", 5000);
  controls.cancel = stubtest::WaitForDescendant(footer, L"TButton", 5000);
  return controls;
}

bool IsInstallerStatus(const std::wstring& line) {
  for (const auto& report : fake_installer::StandardReportSeries()) {
    if ((report.action == fake_installer::kInstall || report.action == fake_installer::kUninstall) &&
        line == std::wstring(report.status.begin(), report.status.end()))
      return true;
  }
  return false;
}

class InteractiveInstall : public stubtest::FakeInstallerTrustSuite {
 protected:
  void SetUp() override {
    if (VendorService::Url().empty()) GTEST_SKIP() << "no vendor service";
    ASSERT_TRUE(VendorService::Control(R"({"cmd": "reset"})"));
    stubtest::RemoveSetupFolder();
    const std::string installer = std::string(GEARWISE_STUB_TEST_DIR) + "/fake_installer_signed.exe";
    const long long size = stubtest::ReadLinuxFile(installer).size();
    ASSERT_GT(size, 0);
    const long long rate = std::max(size / kDownloadSeconds, 4096LL);
    ASSERT_TRUE(VendorService::Control(std::string(R"({"cmd": "add_file", "path": ")") + kDownloadPath +
                                       R"(", "source": ")" + installer + R"(", "rate": )" + std::to_string(rate) + "}"));
  }
  void TearDown() override { stubtest::RemoveSetupFolder(); }
};

TEST_F(InteractiveInstall, TheUserStartsWatchesPausesResumesAndTheSetupFinishes) {
  const ScopedRegistryValue downloadBase(kStubDevKey, L"DownloadBase", VendorService::Url());
  const ScopedRegistryValue attemptDelay(kStubDevKey, L"AttemptDelayMs", 100);
  const ScopedRegistryValue english(kSettingsKey, L"General.Language", std::wstring(L"ENU"));
  // The full installer's reports come slowly enough to be seen one by one.
  const ScopedEnvironment reportDelay(L"GEARWISE_FAKE_INSTALLER_DELAY_MS", L"150");

  StubProcess stub;
  ASSERT_TRUE(stub.Started());
  HWND form = stubtest::WaitForShownForm(stub, L"TFrameWelcome");
  ASSERT_NE(form, nullptr);
  HWND start = stubtest::WaitForStartButton(form);
  ASSERT_NE(start, nullptr) << "no welcome page with its Start button";
  ASSERT_TRUE(stubtest::ClickControl(start));

  const ProgressControls page = FindProgressControls(form);
  ASSERT_TRUE(page.Found()) << "no progress page with its status line, bar and cancel button";

  // Watch until the stub ends, pausing once the bar is a quarter full and resuming once the page
  // shows the pause.
  std::vector<Seen> seen;
  enum { downloading, pauseSent, resumeSent } phase = downloading;
  ULONGLONG pausedAt = 0;
  const ULONGLONG deadline = GetTickCount64() + 120000;
  DWORD exitCode = STILL_ACTIVE;
  while (GetTickCount64() < deadline && (exitCode = stub.WaitExit(0)) == STILL_ACTIVE) {
    const Seen now = page.Look();
    const bool whole = ProgressControls::Answered(now) && page.StillThere();
    if (whole && (seen.empty() || !(seen.back() == now))) seen.push_back(now);
    if (phase == downloading && now.line == kDownloading && now.bar >= 25 && now.bar < 70) {
      PostMessageW(form, WM_COMMAND, kTrayPauseResume, 0);
      phase = pauseSent;
    } else if (phase == pauseSent && now.line == kPaused) {
      // The engine ends its run just after the page shows the pause; only then does the command resume.
      if (!pausedAt) pausedAt = GetTickCount64();
      if (GetTickCount64() - pausedAt > 1500) {
        PostMessageW(form, WM_COMMAND, kTrayPauseResume, 0);
        phase = resumeSent;
      }
    }
    Sleep(20);
  }
  if (exitCode == STILL_ACTIVE) exitCode = stub.WaitExit(1000);
  EXPECT_EQ(exitCode, 0u) << Describe(seen);
  ASSERT_EQ(phase, resumeSent) << Describe(seen);

  const auto firstOf = [&seen](auto predicate) {
    return static_cast<size_t>(std::find_if(seen.begin(), seen.end(), predicate) - seen.begin());
  };
  const size_t paused = firstOf([](const Seen& s) { return s.line == kPaused; });
  const size_t installing =
      firstOf([](const Seen& s) { return s.line != kDownloading && s.line != kPaused && s.line != L"..."; });
  ASSERT_LT(paused, installing) << Describe(seen);
  ASSERT_LT(installing, seen.size()) << Describe(seen);

  // The download: the line says so, the bar only grows, the cancel button can still be used.
  int lastBar = 0;
  bool partway = false;
  for (size_t i = 0; i < installing; ++i) {
    SCOPED_TRACE(i);
    // Until the pause; later a sample can fall between the first install report disabling the
    // button and the line changing.
    if (i < paused) {
      EXPECT_TRUE(seen[i].cancelEnabled);
    }
    EXPECT_GE(seen[i].bar, lastBar);
    lastBar = seen[i].bar;
    partway = partway || (seen[i].line == kDownloading && seen[i].bar > 0 && seen[i].bar < 100);
  }
  EXPECT_TRUE(partway) << Describe(seen);
  // The pause keeps the bar where it was; after the resume the line says downloading again.
  ASSERT_GT(paused, 0u);
  EXPECT_EQ(seen[paused].bar, seen[paused - 1].bar) << Describe(seen);
  EXPECT_TRUE(std::any_of(seen.begin() + static_cast<std::ptrdiff_t>(paused), seen.begin() + static_cast<std::ptrdiff_t>(installing),
                          [](const Seen& s) { return s.line == kDownloading; }))
      << Describe(seen);

  // The installation: the full installer's texts alone on the line with a full bar, the cancel
  // button greyed out from the first install report on, and the finalizing text at the end.
  bool installerText = false;
  for (size_t i = installing; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(seen[i].cancelEnabled);
    EXPECT_EQ(seen[i].bar, 100);
    installerText = installerText || IsInstallerStatus(seen[i].line);
  }
  EXPECT_TRUE(installerText) << Describe(seen);
  EXPECT_EQ(seen.back().line, kFinalizing) << Describe(seen);

  // Two downloads: the whole file, then, after the resume, only the rest of it (the first one may
  // be logged last: the service notices late that the paused stub has gone).
  std::vector<std::string> ranges;
  for (const auto& entry : VendorService::Requests())
    if (entry.path == kDownloadPath && entry.method == "GET") ranges.push_back(entry.range);
  std::sort(ranges.begin(), ranges.end());
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0], "");
  EXPECT_EQ(ranges[1].rfind("bytes=", 0), 0u) << ranges[1];

  std::vector<std::string> events;
  for (const auto& hit : VendorService::WaitForHits(4))
    events.push_back(hit.fields.count("ea") ? hit.fields.at("ea") : "?");
  EXPECT_EQ(events, (std::vector<std::string>{"install_name", "stub_start", "install_start", "install_finish"}));
}

}  // namespace
