/*
 * Tests the stub's global setup: reading a device name and index from the setup file name,
 * composing the download URL, wrap-safe tick arithmetic, Windows-version classification, the
 * uninstall-key check, and Globals::Init. The Init fixture wires a ScriptedEnvironment, a
 * FakeRegistry and a ScriptedHttp that answers nothing, so attribution falls back to its defaults.
 * Each test edits those fakes, calls Init, then reads the stub's globals. Several tests call Init
 * twice to show that every run resets the globals and rereads the command line and registry.
 */
#include <gtest/gtest.h>

#include "Project/CmdParams.h"
#include "Project/System/Utils.h"
#include "Stub/uGlobals.h"
#include "fakes/FakeRegistry.h"
#include "fakes/ScriptedEnvironment.h"
#include "fakes/ScriptedHttp.h"

namespace {

using fakes::FakeRegistry;
using fakes::RawSz;
using fakes::ScriptedEnvironment;
using platform::RegistryRoot;
using stub::Globals;

// ---- File name ----

struct FileNameCase {
  std::u16string fileName;
  // Expected setupNameErrorCode: the text before the lower-case "-driver" marker, spaces kept, or
  // empty when the name does not match.
  std::u16string deviceName;
  // Expected deviceIndex: -1 when there is no device name, 0 when no device word matched,
  // otherwise the index of the matched entry.
  int32_t deviceIndex;
};

TEST(ParseSetupFileNameTest, DeviceNameAndIndex) {
  const FileNameCase cases[] = {
      {u"Canon MX490 Scanner-driver.exe", u"Canon MX490 Scanner", 24},
      {u"Samsung Portable Device-driver.exe", u"Samsung Portable Device", 22},
      {u"HP Laserjet Printer-driver-setup.exe", u"HP Laserjet Printer", 23},
      {u"Canon MX490 Scanner-driver_sid12345.exe", u"Canon MX490 Scanner", 24},
      {u"Dell XPS laptop -driver.exe", u"Dell XPS laptop ", 13},
      {u"Intel  Wifi-drivers.exe", u"Intel  Wifi", 30},
      // All devices: entry 0 is never compared, so the index stays 0.
      {u"All Devices-driver.exe", u"All Devices", 0},
      {u"Acme All Devices-driver.exe", u"Acme All Devices", 0},
      // Unknown device words.
      {u"Acme Gadget-driver.exe", u"Acme Gadget", 0},
      // A single word is never compared: only the text after a space is.
      {u"Scanner-driver.exe", u"Scanner", 0},
      {u" Scanner-driver.exe", u" Scanner", 24},
      // No device name.
      {u"gearwise_setup.exe", u"", -1},
      {u"driver-setup.exe", u"", -1},
      {u"driver-driver.exe", u"", -1},
      {u"DRIVER-driver.exe", u"", -1},
      {u"-driver.exe", u"", -1},
      {u"Canon Scanner-Driver.exe", u"", -1},
      {u"Canon Scanner-drive.exe", u"", -1},
      {u"Canon Scanner-driver-", u"", -1},
      {u"Canon Scanner-", u"", -1},
      {u"-", u"", -1},
      {u"", u"", -1},
  };
  for (const auto& c : cases) {
    // Labels each failure with its file name, since one test runs through every case.
    SCOPED_TRACE(project::utils::ToUtf8(c.fileName));
    const auto info = stub::ParseSetupFileName(c.fileName);
    EXPECT_EQ(info.setupNameErrorCode, c.deviceName);
    EXPECT_EQ(info.deviceIndex, c.deviceIndex);
  }
}

// ---- Download URL ----

struct DownloadUrlCase {
  const char* label;
  std::u16string cmdDownloadUrl, campaign, subfolder, expected;
};

TEST(BuildDownloadUrlTest, Rules) {
  const std::u16string base = u"http://dl.example";
  // The cases show the precedence. A nonempty command-line URL is returned as is. Otherwise a
  // subfolder goes between the product path and the file name. Only without a subfolder does a
  // campaign containing the exact lower-case "webcampanionid" select the wc folder.
  const DownloadUrlCase cases[] = {
      {"plain", u"", u"", u"", u"http://dl.example/en/gearwise/gearwise-setup.exe"},
      {"subfolder", u"", u"ppc_1", u"/beta", u"http://dl.example/en/gearwise/beta/gearwise-setup.exe"},
      {"web companion", u"", u"x_webcampanionid_42", u"", u"http://dl.example/en/gearwise/wc/gearwise-setup.exe"},
      {"subfolder beats web companion", u"", u"webcampanionid_42", u"/beta",
       u"http://dl.example/en/gearwise/beta/gearwise-setup.exe"},
      {"web companion is case-exact", u"", u"WebCampanionId_42", u"", u"http://dl.example/en/gearwise/gearwise-setup.exe"},
      {"command line wins", u"http://mirror/x.exe", u"webcampanionid_1", u"/beta", u"http://mirror/x.exe"},
      {"insert is not reformatted", u"", u"", u"/%s", u"http://dl.example/en/gearwise/%s/gearwise-setup.exe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(stub::BuildDownloadUrl(c.cmdDownloadUrl, c.campaign, c.subfolder, base), c.expected);
  }
}

// ---- Tick counts and platform ----

TEST(GlobalsTest, GetTickCountDiffIsModularAcrossTheWrap) {
  struct Case {
    uint32_t start, now, expected;
  };
  // The difference is now minus start in unsigned 32-bit arithmetic, so 0x100 - 0xFFFFFF00 wraps
  // to 0x200.
  const Case cases[] = {
      {1000, 1000, 0},
      {1000, 4000, 3000},
      {0xFFFFFF00u, 0x100u, 0x200u},  // started just before the wrap
      {0xFFFFFFFFu, 0, 1},
      {1, 0, 0xFFFFFFFFu},  // a start in the future reads as long ago, so time-outs fire
  };
  for (const auto& c : cases) EXPECT_EQ(Globals::GetTickCountDiff(c.start, c.now), c.expected) << c.start;

  ScriptedEnvironment env;
  env.tickCount = 123456;
  // This overload reads "now" from env.TickCount(): 123456 - 123456 gives 0, and 123456 - 123000
  // gives 456.
  EXPECT_EQ(Globals::GetTickCountDiff(env, env.TickCount()), 0u);
  EXPECT_EQ(Globals::GetTickCountDiff(env, 123000), 456u);
}

TEST(GlobalsTest, ClassifyWindowsVersion) {
  using stub::WindowsPlatform;
  struct Case {
    platform::OsVersion version;
    WindowsPlatform expected;
  };
  // The result depends on the platform id, then the major version. 0 gives Win32s; 1 with major 4
  // gives Win9x; 2 with major 5 or 10 gives NT. A version whose first flag is false, platform 3,
  // or platform 1 with major 5 is Unrecognised.
  const Case cases[] = {
      {{false, 2, 10, 0, 0}, WindowsPlatform::Unrecognised},
      {{true, 0, 3, 10, 0}, WindowsPlatform::Win32s},
      {{true, 1, 4, 90, 0}, WindowsPlatform::Win9x},
      {{true, 1, 5, 0, 0}, WindowsPlatform::Unrecognised},
      {{true, 2, 5, 1, 2600}, WindowsPlatform::NT},
      {{true, 2, 10, 0, 19045}, WindowsPlatform::NT},
      {{true, 3, 10, 0, 0}, WindowsPlatform::Unrecognised},
  };
  for (const auto& c : cases)
    EXPECT_EQ(stub::ClassifyWindowsVersion(c.version), c.expected) << c.version.platformId << "/" << c.version.major;
}

TEST(GlobalsTest, IsProductInstalledLooksForTheUninstallKey) {
  FakeRegistry registry;
  EXPECT_FALSE(Globals::IsProductInstalled(registry));
  registry.AddKey(RegistryRoot::CurrentUser,
                  u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{D23F0824-128B-4F33-8C5C-7FD0A6A3A450}_is1");
  // The same key under CurrentUser still reads as not installed; only the LocalMachine key counts.
  EXPECT_FALSE(Globals::IsProductInstalled(registry));
  registry.AddKey(RegistryRoot::LocalMachine,
                  u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{D23F0824-128B-4F33-8C5C-7FD0A6A3A450}_is1");
  EXPECT_TRUE(Globals::IsProductInstalled(registry));
}

TEST(GlobalsTest, ComposedConstantsMatchTheirParts) {
  using namespace stub;
  // The full name, the instance name and the uninstall key must stay built from the shorter
  // constants.
  EXPECT_EQ(DEF_PRODUCT_NAME_FULL, std::u16string(DEF_COMPANY_NAME) + u" " + std::u16string(DEF_PRODUCT_NAME));
  EXPECT_EQ(StubInstanceName, u"6513270E-269E-4D37-B2A7-4DE452E6B438_stub_installer_" +
                                  std::u16string(DEF_COMPANY_NAME) + u"_" + std::u16string(DEF_PRODUCT_NAME));
  EXPECT_NE(PRODUCT_UNINSTALL_KEY.find(u"{" + std::u16string(PRODUCT_UNINSTALL_GUID) + u"}_is1"),
            std::u16string_view::npos);
}

// ---- Init ----

class GlobalsInitTest : public testing::Test {
 protected:
  // Build hosts for web pages, downloads and analytics, in that order, as UrlsUseTheBuildHosts
  // confirms.
  const stub::HostConfig hosts{u"www.example", u"dl.example", u"ga.example"};
  ScriptedEnvironment env;
  FakeRegistry registry;
  fakes::ScriptedHttp http;  // answers nothing: attribution falls back to its defaults

  // Every test calls Init through this, so Init always sees the fixture's current fakes.
  bool Init() { return Globals::Init(env, registry, hosts, http); }
  void SetStubDev(const std::u16string& name, platform::RegistryValue value) {
    // StubDev values under LocalMachine replace the built-in hosts on the next Init.
    registry.SetValue(RegistryRoot::LocalMachine, u"SOFTWARE\\Lumivane\\Gearwise\\StubDev", name, std::move(value));
  }
};

TEST_F(GlobalsInitTest, PlainRunGivesTheDefaults) {
  // Leftovers of an earlier run must not survive Init.
  stub::OfferEnabled = true;
  stub::OfferChecked = false;
  stub::LaunchApplication = false;
  stub::SendInfo = false;
  stub::CmdDisplayOffers = false;
  stub::UrlSubfolder = u"/old";
  stub::AnalyticsClientId = u"old";
  stub::BuildType = u"ppc";
  stub::BuildTypeCode = 0;

  // A file name without the "-driver" marker leaves the device name empty and the index at -1.
  env.moduleFileName = u"C:\\Users\\Ann\\Downloads\\gearwise_setup.exe";
  ASSERT_TRUE(Init());
  // Init sets the error mode before anything can fail; the exact value is pinned so any change
  // shows up.
  EXPECT_EQ(env.errorMode, 0x8003u);
  EXPECT_EQ(stub::ProductVersion, u"1.0.0.1");
  // The path is TempDirectory, then a GUID-named folder, then a GUID-prefixed setup name. The same
  // file name results when the module is plain setup.exe.
  EXPECT_EQ(stub::SetupTempFile,
            u"C:\\Users\\Ann\\AppData\\Local\\Temp\\6513270E-269E-4D37-B2A7-4DE452E6B438_gearwise\\"
            u"6513270E-269E-4D37-B2A7-4DE452E6B438_gearwise_setup.exe");
  EXPECT_FALSE(stub::CmdHideTrayIcon);
  EXPECT_FALSE(stub::CmdHideWindow);
  // CmdDisplayOffers comes out true without any /DisplayOffers switch, even though it was set
  // false before Init.
  EXPECT_TRUE(stub::CmdDisplayOffers);
  EXPECT_FALSE(stub::CmdRunApplication);
  EXPECT_FALSE(stub::CmdSkipStartPage);
  EXPECT_FALSE(stub::CmdSkipAfterInstallPage);
  EXPECT_EQ(stub::CmdCampaing, u"");
  EXPECT_EQ(stub::CmdDownloadURL, u"");
  EXPECT_EQ(stub::CmdOpenWebPage, u"");
  EXPECT_FALSE(stub::OfferEnabled);
  EXPECT_TRUE(stub::OfferChecked);
  EXPECT_TRUE(stub::LaunchApplication);
  EXPECT_TRUE(stub::SendInfo);
  EXPECT_EQ(stub::SetupNameErrorCode, u"");
  EXPECT_EQ(stub::DeviceIndex, -1);
  EXPECT_EQ(stub::UrlSubfolder, u"");
  EXPECT_EQ(stub::AnalyticsClientId, u"");
  // Without attribution, the build type falls back to "default" with code 3.
  EXPECT_EQ(stub::BuildType, u"default");
  EXPECT_EQ(stub::BuildTypeCode, 3);
}

TEST_F(GlobalsInitTest, CommandLineSetsTheFlagsAndIsClearedAgainByTheNextInit) {
  // Switches match case-insensitively with either a "/" or a "-" prefix; values follow a colon and
  // may be quoted.
  env.commandLine =
      u"\"C:\\dl\\setup.exe\" /HideTrayIcon -hidewindow /RunApplication /Campaign:\"abc def\" "
      u"/DownloadPath:http://mirror.example/g.exe /OpenWebPage:http://page.example/ /SKIPSTART "
      u"/SkipAfterInstallPage /DisplayOffers";
  ASSERT_TRUE(Init());
  EXPECT_TRUE(stub::CmdHideTrayIcon);
  EXPECT_TRUE(stub::CmdHideWindow);
  EXPECT_TRUE(stub::CmdDisplayOffers);
  EXPECT_TRUE(stub::CmdRunApplication);
  EXPECT_EQ(stub::CmdDownloadURL, u"http://mirror.example/g.exe");
  EXPECT_EQ(stub::CmdOpenWebPage, u"http://page.example/");
  EXPECT_TRUE(stub::CmdSkipStartPage);
  EXPECT_TRUE(stub::CmdSkipAfterInstallPage);
  // Attribution replaces the campaign of the command line; without it nothing is left.
  EXPECT_EQ(stub::CmdCampaing, u"");
  // A command-line download URL is returned unchanged by DownloadUrl.
  EXPECT_EQ(Globals::DownloadUrl(), u"http://mirror.example/g.exe");

  // A second Init with a bare command line clears every flag the first one set.
  env.commandLine = u"\"C:\\dl\\setup.exe\"";
  ASSERT_TRUE(Init());
  EXPECT_FALSE(stub::CmdHideTrayIcon);
  EXPECT_FALSE(stub::CmdHideWindow);
  EXPECT_FALSE(stub::CmdRunApplication);
  EXPECT_EQ(stub::CmdDownloadURL, u"");
  EXPECT_EQ(stub::CmdOpenWebPage, u"");
  EXPECT_FALSE(stub::CmdSkipStartPage);
  EXPECT_FALSE(stub::CmdSkipAfterInstallPage);
  EXPECT_EQ(Globals::DownloadUrl(), u"http://dl.example/en/gearwise/gearwise-setup.exe");
}

// The environment is destroyed before the queries run, so CmdLineParams has to keep what it
// parsed.
TEST(GlobalsInitSourceTest, CommandLineQueriesOutliveTheEnvironmentGivenToInit) {
  FakeRegistry registry;
  fakes::ScriptedHttp http;
  {
    ScriptedEnvironment env;
    // The quoted value keeps its inner space and loses the quotes.
    env.commandLine = u"setup.exe /Log:\"C:\\log file.txt\" /Debug";
    ASSERT_TRUE(Globals::Init(env, registry, {u"w", u"d", u"a"}, http));
  }
  EXPECT_TRUE(CmdLineParams::IsExists(cpDebug));
  EXPECT_EQ(CmdLineParams::GetValue(cpLog), u"C:\\log file.txt");
}

TEST_F(GlobalsInitTest, ProductVersionIsFormattedOrEmpty) {
  // Each part is printed in decimal without padding, so 300 stays 300 and 65535 stays five digits.
  env.fileVersion = std::array<uint16_t, 4>{65535, 0, 300, 7};
  ASSERT_TRUE(Init());
  EXPECT_EQ(stub::ProductVersion, u"65535.0.300.7");

  // Without a file version, ProductVersion is empty and Init still succeeds.
  env.fileVersion.reset();
  ASSERT_TRUE(Init());
  EXPECT_EQ(stub::ProductVersion, u"");
}

TEST_F(GlobalsInitTest, SetupTempFileWithoutTempDirectoryIsTheBareName) {
  // An empty temp directory drops both the directory and the GUID folder, leaving only the file
  // name.
  env.tempDirectory.clear();
  ASSERT_TRUE(Init());
  EXPECT_EQ(stub::SetupTempFile, u"6513270E-269E-4D37-B2A7-4DE452E6B438_gearwise_setup.exe");
}

TEST_F(GlobalsInitTest, DeviceComesFromTheFileNameOnly) {
  env.moduleFileName = u"C:\\Users\\Ann\\Downloads\\Canon MX490 Scanner-driver_sid77.exe";
  ASSERT_TRUE(Init());
  EXPECT_EQ(stub::SetupNameErrorCode, u"Canon MX490 Scanner");
  EXPECT_EQ(stub::DeviceIndex, 24);

  // Only the last path component is parsed, so a "-driver" in a folder name is ignored.
  env.moduleFileName = u"C:\\Acme Printer-driver\\setup.exe";
  ASSERT_TRUE(Init());
  EXPECT_EQ(stub::SetupNameErrorCode, u"");
  EXPECT_EQ(stub::DeviceIndex, -1);
}

TEST_F(GlobalsInitTest, UnrecognisedPlatformFailsAfterSettingTheErrorMode) {
  // Each of these is Unrecognised, so Init returns false, but only after setting the error mode.
  const platform::OsVersion unrecognised[] = {{false, 2, 10, 0, 0}, {true, 1, 5, 0, 0}, {true, 7, 1, 0, 0}};
  for (const auto& version : unrecognised) {
    env.osVersion = version;
    // Cleared each time, so the check proves this Init call set the mode.
    env.errorMode.reset();
    EXPECT_FALSE(Init());
    EXPECT_EQ(env.errorMode, 0x8003u);
  }
}

// The download URL adds a fixed language and product path to the download host. The collector URL
// uses the analytics host. The license and privacy templates use the web host and keep %s for a
// later insert.
TEST_F(GlobalsInitTest, UrlsUseTheBuildHosts) {
  ASSERT_TRUE(Init());
  EXPECT_EQ(Globals::DownloadUrl(), u"http://dl.example/en/gearwise/gearwise-setup.exe");
  EXPECT_EQ(Globals::AnalyticsCollectorUrl(), u"http://ga.example/collect");
  EXPECT_EQ(Globals::LicenseUrlTemplate(), u"http://www.example/%s/license/");
  EXPECT_EQ(Globals::PrivacyUrlTemplate(), u"http://www.example/%s/privacy/");
  EXPECT_EQ(Globals::WebServiceBase(), u"http://www.example");
}

TEST_F(GlobalsInitTest, StubDevOverridesReplaceTheHostPart) {
  // The explicit length keeps a trailing NUL inside the value. The results show that the NUL and
  // trailing slashes are stripped, so "9000//" ends up as "9000/collect".
  SetStubDev(u"WebServiceBase", RawSz(std::u16string(u"http://127.0.0.1:8123/\0", 23)));
  SetStubDev(u"DownloadBase", RawSz(u"https://staging.example:8443"));
  SetStubDev(u"AnalyticsBase", RawSz(u"http://127.0.0.1:9000//"));
  ASSERT_TRUE(Init());
  EXPECT_EQ(Globals::DownloadUrl(), u"https://staging.example:8443/en/gearwise/gearwise-setup.exe");
  EXPECT_EQ(Globals::AnalyticsCollectorUrl(), u"http://127.0.0.1:9000/collect");
  EXPECT_EQ(Globals::LicenseUrlTemplate(), u"http://127.0.0.1:8123/%s/license/");
  EXPECT_EQ(Globals::PrivacyUrlTemplate(), u"http://127.0.0.1:8123/%s/privacy/");
  EXPECT_EQ(Globals::WebServiceBase(), u"http://127.0.0.1:8123");
}

TEST_F(GlobalsInitTest, UnusableStubDevValuesChangeNothing) {
  // A value that is only a NUL, a value of expandable-string type, and a bare slash are each
  // ignored, leaving the build hosts.
  SetStubDev(u"WebServiceBase", RawSz(std::u16string(u"\0", 1)));
  SetStubDev(u"DownloadBase", RawSz(u"http://127.0.0.1:1", platform::kRegExpandSz));
  SetStubDev(u"AnalyticsBase", RawSz(u"/"));
  ASSERT_TRUE(Init());
  EXPECT_EQ(Globals::WebServiceBase(), u"http://www.example");
  EXPECT_EQ(Globals::DownloadUrl(), u"http://dl.example/en/gearwise/gearwise-setup.exe");
  EXPECT_EQ(Globals::AnalyticsCollectorUrl(), u"http://ga.example/collect");
}

TEST_F(GlobalsInitTest, OverridesAreReadAgainOnEveryInit) {
  SetStubDev(u"DownloadBase", RawSz(u"http://127.0.0.1:8123"));
  ASSERT_TRUE(Init());
  EXPECT_EQ(Globals::DownloadUrl(), u"http://127.0.0.1:8123/en/gearwise/gearwise-setup.exe");
  // Replacing the registry removes the override, and the next Init must not reuse the earlier
  // value.
  registry = FakeRegistry();
  ASSERT_TRUE(Init());
  EXPECT_EQ(Globals::DownloadUrl(), u"http://dl.example/en/gearwise/gearwise-setup.exe");
}

}  // namespace
