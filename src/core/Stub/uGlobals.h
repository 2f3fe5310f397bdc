#pragma once
// The process-wide product configuration. Globals::Init fills it once on the UI thread during
// start-up, before any worker thread exists; afterwards the values are only read (except
// MainWindowHandle, set and cleared by the main form, and OfferEnabled, cleared by the welcome page).
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/HttpClient.h"
#include "Platform/Registry.h"
#include "Platform/SystemEnvironment.h"
#include "Stub/HostConfig.h"
#include "Stub/uConsts.h"

namespace stub {

// The stub's own file version "a.b.c.d"; empty without a version resource.
extern std::u16string ProductVersion;
// Where the full installer is downloaded: temp directory + SETUP_TEMP_FILE_NAME.
extern std::u16string SetupTempFile;

// From the command line.
extern bool CmdHideTrayIcon;
extern bool CmdHideWindow;  // silent run
extern bool CmdDisplayOffers;
extern bool CmdRunApplication;
extern std::u16string CmdCampaing;
extern std::u16string CmdDownloadURL;  // a complete download URL replacing the built one
extern std::u16string CmdOpenWebPage;
extern bool CmdSkipStartPage;
extern bool CmdSkipAfterInstallPage;

// Fixed switches of this build.
extern bool OfferEnabled;
extern bool OfferChecked;
extern bool LaunchApplication;
extern bool SendInfo;

// From the stub's file name: the device name before "-driver", and its DeviceNames index (-1 without
// a device name, 0 when no entry 1..31 matches).
extern std::u16string SetupNameErrorCode;
extern int32_t DeviceIndex;

// From the campaign attribution.
extern std::u16string UrlSubfolder;
extern std::u16string AnalyticsClientId;
extern std::u16string BuildType;  // "velis", "ppc", "aff", "speed", "cnet" or "default"
extern uint8_t BuildTypeCode;     // ppc 0, velis 1, aff 2, default 3, speed 4, cnet 5

// The main form's window handle (an HWND), zero while there is none. Atomic because worker threads
// post to it while the UI thread may clear it at shutdown.
extern std::atomic<uintptr_t> MainWindowHandle;

enum class WindowsPlatform { Unrecognised, Win32s, Win9x, NT };

// Win32s, the 9x family with major version 4, or the NT family; anything else (or a failed query)
// is unrecognised.
WindowsPlatform ClassifyWindowsVersion(const platform::OsVersion& version);

struct SetupFileNameInfo {
  std::u16string setupNameErrorCode;
  int32_t deviceIndex = -1;
};

// The device name and index carried by a stub's file name (no directory), e.g.
// "Canon MX490 Scanner-driver.exe" -> "Canon MX490 Scanner", 24 (SCANNER).
SetupFileNameInfo ParseSetupFileName(std::u16string_view fileName);

// The full installer's URL: cmdDownloadUrl when given; otherwise the download template behind
// downloadBase with urlSubfolder inserted ("/wc" for a "webcampanionid_" campaign without subfolder).
std::u16string BuildDownloadUrl(std::u16string_view cmdDownloadUrl, std::u16string_view campaign,
                                std::u16string_view urlSubfolder, std::u16string_view downloadBase);

class Globals {
 public:
  // Fills the configuration. False only when the Windows platform is not recognised; the caller
  // then ends the process with env.LastError() as its exit code. The command line of env becomes
  // the source of every CmdLineParams query. The campaign attribution asks the vendor's web service
  // through http (blocking, with short time-outs).
  static bool Init(platform::ISystemEnvironment& env, platform::IRegistry& registry, const HostConfig& hosts,
                   platform::IHttpClient& http);
  // No split-test variant exists; kept as the hook for one.
  static void InitSplitTest(int testCase);

  // Milliseconds from the tick count `start` to `now`, modulo 2^32: a start taken shortly before
  // the 49.7-day wrap of GetTickCount still gives the small elapsed time, never a huge one.
  static uint32_t GetTickCountDiff(uint32_t start, uint32_t now);
  static uint32_t GetTickCountDiff(platform::ISystemEnvironment& env, uint32_t start);

  // Whether the full product's uninstall key exists.
  static bool IsProductInstalled(platform::IRegistry& registry);

  // URLs, StubDev overrides applied (as resolved by Init).
  static std::u16string DownloadUrl();
  static std::u16string AnalyticsCollectorUrl();
  static std::u16string LicenseUrlTemplate();  // "%s" is the localizer's language folder
  static std::u16string PrivacyUrlTemplate();  // likewise
  static std::u16string WebServiceBase();      // "http://host" or its override, no trailing "/"
};

}  // namespace stub
