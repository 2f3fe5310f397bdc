#include <gtest/gtest.h>

#include "ScopedRegistryCleanup.h"
#include "Project/System/Utils.h"
#include "Stub/uGlobals.h"
#include "Win32Registry.h"
#include "Win32SystemEnvironment.h"
#include "WideString.h"

namespace {

using platform::RegistryRoot;

const stub::HostConfig kHosts{u"www.example", u"dl.example", u"ga.example"};

// No vendor service here: every attribution request fails at once.
class OfflineHttp : public platform::IHttpClient {
 public:
  bool HttpRequest(const platform::HttpRequestOptions&, const platform::HttpBodySink&, uint32_t& status) override {
    status = 0;
    return false;
  }
  bool HttpHeadInfo(const std::u16string&, platform::THttpHeadInfo&, const platform::HttpTimeouts&) override {
    return false;
  }
};
OfflineHttp offline;

bool EndsWithNoCase(const std::u16string& text, std::u16string_view suffix) {
  return text.size() >= suffix.size() &&
         project::utils::SameTextAscii(std::u16string_view(text).substr(text.size() - suffix.size()), suffix);
}

TEST(Win32SystemEnvironmentTest, Answers) {
  win32::Win32SystemEnvironment env;

  const auto temp = env.TempDirectory();
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(temp.back(), u'\\');
  const DWORD attributes = GetFileAttributesW(win32::W(temp));
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(temp.find(u'~'), std::u16string::npos) << "expected the long form";

  const auto module = env.ModuleFileName();
  EXPECT_TRUE(EndsWithNoCase(module, u"win32_tests.exe")) << project::utils::ToUtf8(module);
  EXPECT_NE(env.CommandLine().find(u"win32_tests"), std::u16string::npos);

  const auto os = env.QueryOsVersion();
  EXPECT_TRUE(os.queried);
  EXPECT_EQ(stub::ClassifyWindowsVersion(os), stub::WindowsPlatform::NT);
  EXPECT_GE(os.major, 5u);

  EXPECT_LT(stub::Globals::GetTickCountDiff(env, env.TickCount()), 1000u);

  SetLastError(12345);
  EXPECT_EQ(env.LastError(), 12345u);
}

TEST(GlobalsWin32Test, InitOnTheRealSystem) {
  win32::Win32SystemEnvironment env;
  win32::Win32Registry registry;
  ASSERT_TRUE(stub::Globals::Init(env, registry, kHosts, offline));
  EXPECT_EQ((GetErrorMode() & 0x8003u), 0x8003u);
  EXPECT_EQ(stub::SetupTempFile, env.TempDirectory() +
                                     u"6513270E-269E-4D37-B2A7-4DE452E6B438_gearwise\\"
                                     u"6513270E-269E-4D37-B2A7-4DE452E6B438_gearwise_setup.exe");
  // The test executable's name names no device.
  EXPECT_EQ(stub::DeviceIndex, -1);
  EXPECT_EQ(stub::Globals::DownloadUrl(), u"http://dl.example/en/gearwise/gearwise-setup.exe");
  // The test executable carries the stub's version resource: the project version.
  EXPECT_EQ(stub::ProductVersion, project::utils::Ascii(GEARWISE_PROJECT_VERSION));
}

TEST(GlobalsWin32Test, IsProductInstalledFollowsTheUninstallKey) {
  const wchar_t* const uninstallKey =
      L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{D23F0824-128B-4F33-8C5C-7FD0A6A3A450}_is1";
  win32::Win32Registry registry;
  ASSERT_FALSE(stub::Globals::IsProductInstalled(registry)) << "the test prefix already has the product";
  {
    ScopedRegistryCleanup cleanup(HKEY_LOCAL_MACHINE, uninstallKey);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, uninstallKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_TRUE(stub::Globals::IsProductInstalled(registry));
  }
  EXPECT_FALSE(stub::Globals::IsProductInstalled(registry));
}

TEST(GlobalsWin32Test, StubDevOverridesComeFromTheRealRegistry) {
  const wchar_t* const stubDevKey = L"SOFTWARE\\Lumivane\\Gearwise\\StubDev";
  win32::Win32SystemEnvironment env;
  win32::Win32Registry registry;
  {
    ScopedRegistryCleanup cleanup(HKEY_LOCAL_MACHINE, stubDevKey, {L"DownloadBase", L"AnalyticsBase", L"WebServiceBase"});
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, stubDevKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    const wchar_t download[] = L"http://127.0.0.1:8123/";
    const wchar_t analytics[] = L"";
    RegSetValueExW(key, L"DownloadBase", 0, REG_SZ, reinterpret_cast<const BYTE*>(download), sizeof(download));
    RegSetValueExW(key, L"AnalyticsBase", 0, REG_SZ, reinterpret_cast<const BYTE*>(analytics), sizeof(analytics));
    // Whatever an earlier run left behind, an empty base changes nothing.
    RegSetValueExW(key, L"WebServiceBase", 0, REG_SZ, reinterpret_cast<const BYTE*>(analytics), sizeof(analytics));
    RegCloseKey(key);

    ASSERT_TRUE(stub::Globals::Init(env, registry, kHosts, offline));
    EXPECT_EQ(stub::Globals::DownloadUrl(), u"http://127.0.0.1:8123/en/gearwise/gearwise-setup.exe");
    EXPECT_EQ(stub::Globals::AnalyticsCollectorUrl(), u"http://ga.example/collect");
    EXPECT_EQ(stub::Globals::WebServiceBase(), u"http://www.example");
  }
  ASSERT_TRUE(stub::Globals::Init(env, registry, kHosts, offline));
  EXPECT_EQ(stub::Globals::DownloadUrl(), u"http://dl.example/en/gearwise/gearwise-setup.exe");
}

}  // namespace
