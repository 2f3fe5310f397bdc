/*
 * Globals::Init builds the stub's process-wide configuration in a fixed order. It sets a quiet
 * error mode and rejects an unrecognised Windows platform before touching any global. It then
 * resets the command-line globals and reads them again, derives the temp setup path, parses the
 * stub's own file name for a device, resolves the URL bases and loads the attribution. The URL
 * getters build their results from urlBases, so they are only meaningful after Init has run.
 */
#include "Stub/uGlobals.h"

#include "Brantwell/Project/CmdLineParams.h"
#include "Project/CmdParams.h"
#include "Project/System/Utils.h"
#include "Utils/SID/Loader.h"

namespace stub {

using project::utils::AsciiUpper;
using project::utils::FormatOne;
using project::utils::SameTextAscii;
using project::utils::ToDecimal;

std::u16string ProductVersion;
std::u16string SetupTempFile;

bool CmdHideTrayIcon = false;
bool CmdHideWindow = false;
bool CmdDisplayOffers = true;
bool CmdRunApplication = false;
std::u16string CmdCampaing;
std::u16string CmdDownloadURL;
std::u16string CmdOpenWebPage;
bool CmdSkipStartPage = false;
bool CmdSkipAfterInstallPage = false;

bool OfferEnabled = false;
bool OfferChecked = true;
bool LaunchApplication = true;
bool SendInfo = true;

std::u16string SetupNameErrorCode;
// Stays -1 until Init parses the file name; ParseSetupFileName sets it only when a device name was
// found.
int32_t DeviceIndex = -1;

std::u16string UrlSubfolder;
std::u16string AnalyticsClientId;
std::u16string BuildType = u"default";
// The code that goes with BuildType "default".
uint8_t BuildTypeCode = 3;

std::atomic<uintptr_t> MainWindowHandle{0};

namespace {

// SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX: no system error boxes.
constexpr uint32_t kQuietErrorMode = 0x8003;

// The platform ids that ClassifyWindowsVersion switches on.
constexpr uint32_t kPlatformWin32s = 0;
constexpr uint32_t kPlatformWin32Windows = 1;
constexpr uint32_t kPlatformWin32NT = 2;

constexpr std::u16string_view kDriverWord = u"driver";
constexpr std::u16string_view kWebCompanionCampaign = u"webcampanionid_";
constexpr std::u16string_view kWebCompanionSubfolder = u"/wc";

// Resolved by Init; every URL of the configuration starts with one of these.
UrlBases urlBases;

// Takes the text after the last "\", "/" or ":", so "C:\dir\stub.exe" and "C:stub.exe" both give
// "stub.exe"; a path without separators is returned whole.
std::u16string_view FileNameOf(std::u16string_view path) {
  const auto slash = path.find_last_of(u"\\/:");
  return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

std::u16string FormatVersion(const std::array<uint16_t, 4>& parts) {
  return ToDecimal(parts[0]) + u"." + ToDecimal(parts[1]) + u"." + ToDecimal(parts[2]) + u"." + ToDecimal(parts[3]);
}

// The text before the "-driver" that ends the device name; segments after it are stripped one "-"
// at a time from the right.
std::u16string_view DeviceNameBeforeDriver(std::u16string_view name) {
  // Example: "HP-driver-v2.exe" first drops "-v2.exe", then finds "-driver" and returns "HP". The
  // match is case-sensitive, so "-Driver" is not found.
  while (!name.empty()) {
    const auto dash = name.rfind(u'-');
    // A name with no "-" left, or one ending in "-", carries no device name.
    if (dash == std::u16string_view::npos || dash + 1 == name.size()) return {};
    if (name.substr(dash + 1, kDriverWord.size()) == kDriverWord) return name.substr(0, dash);
    name = name.substr(0, dash);
  }
  return {};
}

std::u16string WithoutSpaces(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text)
    if (c != u' ') out.push_back(c);
  return out;
}

int32_t MatchDeviceName(std::u16string_view word) {
  for (size_t i = 1; i < DeviceNames.size(); ++i)
    if (SameTextAscii(word, DeviceNames[i])) return static_cast<int32_t>(i);
  return 0;
}

// 0 for "all devices" or no known device; otherwise the DeviceNames index of the device word.
// Words are dropped from the left until the rest names a device; " ALL DEVICES" and
// " PORTABLE DEVICE" are cut at as a whole because they are two words.
int32_t DeviceIndexOf(std::u16string_view deviceName) {
  // Example: "Canon MX490 Scanner" is upper-cased, then "MX490SCANNER" fails and "SCANNER"
  // matches, giving 24. The first word is never tried on its own, so a one-word name gives 0.
  std::u16string rest = AsciiUpper(deviceName);
  std::u16string candidate;
  int32_t index = 0;
  do {
    auto at = rest.find(u" ALL DEVICES");
    if (at == std::u16string::npos) at = rest.find(u" PORTABLE DEVICE");
    if (at == std::u16string::npos) at = rest.find(u' ');
    if (at != std::u16string::npos) {
      rest.erase(0, at + 1);
      candidate = WithoutSpaces(rest);
    } else {
      rest.clear();
    }
    index = MatchDeviceName(candidate);
  } while (!rest.empty() && index == 0);
  return index;
}

// Must run after SetCommandLineSource, since every CmdLineParams query reads that source.
void ReadCommandLine() {
  CmdHideTrayIcon = CmdLineParams::IsExists(cpHideTrayIcon);
  CmdHideWindow = CmdLineParams::IsExists(cpHideWindow);
  if (CmdLineParams::IsExists(cpDisplayOffers)) CmdDisplayOffers = true;
  CmdRunApplication = CmdLineParams::IsExists(cpRunApplication);
  CmdCampaing = CmdLineParams::GetValue(cpCampaign);
  CmdDownloadURL = CmdLineParams::GetValue(cpDownloadPath);
  CmdOpenWebPage = CmdLineParams::GetValue(cpOpenWebPage);
  CmdSkipStartPage = CmdLineParams::IsExists(cpSkipStart);
  CmdSkipAfterInstallPage = CmdLineParams::IsExists(cpSkipAfterInstallPage);
  (void)CmdLineParams::IsExists(cpTestQA);  // QA builds looked at it; nothing depends on it now
}

}  // namespace

WindowsPlatform ClassifyWindowsVersion(const platform::OsVersion& version) {
  // A failed version query counts as unrecognised, and Init then stops.
  if (!version.queried) return WindowsPlatform::Unrecognised;
  switch (version.platformId) {
    case kPlatformWin32s:
      return WindowsPlatform::Win32s;
    case kPlatformWin32Windows:
      // The 9x family is only accepted with major version 4.
      return version.major == 4 ? WindowsPlatform::Win9x : WindowsPlatform::Unrecognised;
    case kPlatformWin32NT:
      return WindowsPlatform::NT;
    default:
      return WindowsPlatform::Unrecognised;
  }
}

SetupFileNameInfo ParseSetupFileName(std::u16string_view fileName) {
  SetupFileNameInfo info;
  info.setupNameErrorCode = DeviceNameBeforeDriver(fileName);
  // A file named "driver-driver.exe" yields "driver", which is not a device name, so it is cleared
  // and deviceIndex stays -1.
  if (SameTextAscii(info.setupNameErrorCode, kDriverWord)) info.setupNameErrorCode.clear();
  if (!info.setupNameErrorCode.empty()) info.deviceIndex = DeviceIndexOf(info.setupNameErrorCode);
  return info;
}

std::u16string BuildDownloadUrl(std::u16string_view cmdDownloadUrl, std::u16string_view campaign,
                                std::u16string_view urlSubfolder, std::u16string_view downloadBase) {
  // A full URL from the command line wins over the campaign and the subfolder.
  if (!cmdDownloadUrl.empty()) return std::u16string(cmdDownloadUrl);
  std::u16string_view insert = urlSubfolder;
  if (insert.empty() && campaign.find(kWebCompanionCampaign) != std::u16string_view::npos)
    insert = kWebCompanionSubfolder;
  return std::u16string(downloadBase) + FormatOne(DOWNLOAD_PATH_TEMPLATE, insert);
}

bool Globals::Init(platform::ISystemEnvironment& env, platform::IRegistry& registry, const HostConfig& hosts,
                   platform::IHttpClient& http) {
  // Set first, so that no later step can raise a system error box.
  env.SetErrorMode(kQuietErrorMode);
  // Returns before any global is changed, so a failed Init leaves all the defaults in place.
  if (ClassifyWindowsVersion(env.QueryOsVersion()) == WindowsPlatform::Unrecognised) return false;

  const auto version = env.FileVersion();
  ProductVersion = version ? FormatVersion(*version) : std::u16string();

  // Resets the switches, so values from an earlier Init cannot survive into this one.
  CmdHideTrayIcon = false;
  CmdHideWindow = false;
  CmdDownloadURL.clear();
  CmdOpenWebPage.clear();
  CmdDisplayOffers = true;
  CmdCampaing.clear();
  CmdRunApplication = false;
  CmdSkipStartPage = false;
  CmdSkipAfterInstallPage = false;

  const std::u16string tempDirectory = env.TempDirectory();
  // Without a temp directory the bare file name is used. Otherwise the folder name is appended to
  // tempDirectory exactly as returned, with no separator added between them.
  SetupTempFile = tempDirectory.empty() ? std::u16string(SETUP_TEMP_FILE_NAME)
                                        : tempDirectory + std::u16string(SETUP_TEMP_FOLDER_NAME) + u"\\" +
                                              std::u16string(SETUP_TEMP_FILE_NAME);
  SendInfo = true;

  // The process's command line does not change, so the source keeps a copy rather than env itself.
  brantwell::project::SetCommandLineSource([commandLine = env.CommandLine()] { return commandLine; });
  ReadCommandLine();

  InitSplitTest(0);
  OfferEnabled = false;
  LaunchApplication = true;
  OfferChecked = true;

  // Only the file name is parsed, so a directory containing "-driver" cannot supply a device name.
  const auto fileNameInfo = ParseSetupFileName(FileNameOf(env.ModuleFileName()));
  SetupNameErrorCode = fileNameInfo.setupNameErrorCode;
  DeviceIndex = fileNameInfo.deviceIndex;

  // The attribution requests go to the web service, so its base is resolved first.
  urlBases = ResolveUrlBases(hosts, registry);
  // Cleared before LoadAttribution, so this run never sees values from an earlier one.
  UrlSubfolder.clear();
  AnalyticsClientId.clear();
  LoadAttribution(http, env);
  return true;
}

void Globals::InitSplitTest(int /*testCase*/) {}

uint32_t Globals::GetTickCountDiff(uint32_t start, uint32_t now) {
  // Example: a start of 0xFFFFFF00 and a now of 0x100 give 0x200, that is 512 ms.
  return now - start;  // unsigned arithmetic is modulo 2^32, which is exactly the counter's wrap
}

uint32_t Globals::GetTickCountDiff(platform::ISystemEnvironment& env, uint32_t start) {
  return GetTickCountDiff(start, env.TickCount());
}

bool Globals::IsProductInstalled(platform::IRegistry& registry) {
  return registry.KeyExists(platform::RegistryRoot::LocalMachine, std::u16string(PRODUCT_UNINSTALL_KEY));
}

// Built on each call from the current globals, so it reflects the attribution loaded by Init.
std::u16string Globals::DownloadUrl() {
  return BuildDownloadUrl(CmdDownloadURL, CmdCampaing, UrlSubfolder, urlBases.download);
}

std::u16string Globals::AnalyticsCollectorUrl() {
  return urlBases.analytics + std::u16string(ANALYTICS_COLLECTOR_PATH);
}

std::u16string Globals::LicenseUrlTemplate() {
  return urlBases.web + std::u16string(LICENSE_PATH_TEMPLATE);
}

std::u16string Globals::PrivacyUrlTemplate() {
  return urlBases.web + std::u16string(PRIVACY_PATH_TEMPLATE);
}

std::u16string Globals::WebServiceBase() {
  return urlBases.web;
}

}  // namespace stub
