// The silent installation end to end: the stub downloads the full installer from the local vendor
// service, checks its signature, starts it and ends. The full installer here is the Win32 tests'
// small child program, signed at build time by the test signer the test build expects. Wine's
// verifier accepts an intact signature of any certificate (trusted root or not), rejects a file
// changed after signing (TRUST_E_BAD_DIGEST) and an unsigned one; the signer's subject is checked by
// the stub itself.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "SetupFile.h"
#include "StubProcess.h"
#include "TrustedRoot.h"
#include "VendorService.h"

namespace {

using stubtest::StubProcess;
using stubtest::VendorService;

constexpr wchar_t kStubDevKey[] = L"SOFTWARE\\Lumivane\\Gearwise\\StubDev";
constexpr char kDownloadPath[] = "/en/gearwise/gearwise-setup.exe";
// An odd number of seconds: such a Last-Modified must still let a partial file resume.
constexpr long long kLastModified = 1700000001;

using stubtest::SetupFile;

std::string ReadLinuxFile(const char* name) {
  return stubtest::ReadLinuxFile(std::string(GEARWISE_TRUST_DIR) + "/" + name);
}

// A partial file as a paused run of the stub leaves it, in the folder the stub makes.
void WritePartial(const std::string& data, long long lastModifiedEpoch) {
  ASSERT_TRUE(stubtest::MakeProtectedSetupFolder());
  ASSERT_TRUE(stubtest::WriteFileWithTime(SetupFile(), data, lastModifiedEpoch));
}

class SilentInstall : public ::testing::Test {
 protected:
  // The prefix trusts the roots of both sets of signed test installers while these tests run.
  static void SetUpTestSuite() {
    trustedRoots_[0] = new stubtest::TrustedRoot(std::string(GEARWISE_TRUST_DIR) + "/pki/ca.pem");
    trustedRoots_[1] = new stubtest::TrustedRoot(std::string(GEARWISE_STUB_TEST_DIR) + "/fake_installer_trust/pki/ca.pem");
  }
  static void TearDownTestSuite() {
    for (auto*& root : trustedRoots_) {
      delete root;
      root = nullptr;
    }
  }
  static inline stubtest::TrustedRoot* trustedRoots_[2] = {};
  void SetUp() override {
    if (VendorService::Url().empty()) GTEST_SKIP() << "no vendor service";
    // The web service and the collector already point at the service for the whole run.
    SetString(L"DownloadBase", VendorService::Url());
    const DWORD delay = 100;
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, kStubDevKey, L"AttemptDelayMs", REG_DWORD, &delay, sizeof(delay));
    ASSERT_TRUE(VendorService::Control(R"({"cmd": "reset"})"));
    stubtest::RemoveSetupFolder();
  }
  void TearDown() override {
    for (const wchar_t* name : {L"DownloadBase", L"AttemptDelayMs"})
      RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kStubDevKey, name);
    stubtest::RemoveSetupFolder();
  }
  static void SetString(const wchar_t* name, const std::wstring& value) {
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, kStubDevKey, name, REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  }
  static void Serve(const char* fixture, const char* directory = GEARWISE_TRUST_DIR) {
    const std::string source = std::string(directory) + "/" + fixture;
    ASSERT_TRUE(VendorService::Control(std::string(R"({"cmd": "add_file", "path": ")") + kDownloadPath +
                                       R"(", "source": ")" + source +
                                       R"(", "lastModified": )" + std::to_string(kLastModified) + "}"));
  }
  static std::vector<stubtest::LogEntry> Downloads() {
    std::vector<stubtest::LogEntry> downloads;
    for (auto& entry : VendorService::Requests())
      if (entry.path == kDownloadPath) downloads.push_back(entry);
    return downloads;
  }
  static std::vector<std::string> Gets() {
    std::vector<std::string> gets;
    for (const auto& entry : Downloads())
      if (entry.method == "GET") gets.push_back(entry.range.empty() ? "whole" : entry.range);
    return gets;
  }
  static std::string LastEvent() {
    const auto hits = VendorService::WaitForHits(3);
    return hits.empty() ? std::string("<none>") : hits.back().fields.count("ea") ? hits.back().fields.at("ea") : "";
  }
};

TEST_F(SilentInstall, ThePrefixTrustsTheTestRoots) {
  for (const auto* root : trustedRoots_) {
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->Added());
    EXPECT_TRUE(root->IsTrusted());
  }
}

TEST_F(SilentInstall, FreshRunDownloadsChecksStartsTheInstallerAndFinishes) {
  Serve("signed_a.exe");
  StubProcess stub(L"/HideWindow");
  ASSERT_TRUE(stub.Started());
  EXPECT_EQ(stub.WaitExit(60000), 0u);
  const auto downloads = Downloads();
  ASSERT_GE(downloads.size(), 2u);
  EXPECT_EQ(downloads[0].method, "HEAD");
  EXPECT_EQ(Gets(), std::vector<std::string>{"whole"});
  EXPECT_EQ(LastEvent(), "install_finish");
  EXPECT_EQ(GetFileAttributesW(SetupFile().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(SilentInstall, APartialFileOfTheSameServerCopyIsResumed) {
  Serve("signed_a.exe");
  const std::string content = ReadLinuxFile("signed_a.exe");
  ASSERT_GT(content.size(), 1000u);
  const size_t half = content.size() / 2;
  WritePartial(content.substr(0, half), kLastModified);
  StubProcess stub(L"/HideWindow");
  ASSERT_TRUE(stub.Started());
  EXPECT_EQ(stub.WaitExit(60000), 0u);
  EXPECT_EQ(Gets(), std::vector<std::string>{"bytes=" + std::to_string(half) + "-"});
  for (const auto& entry : Downloads()) {
    if (entry.method != "GET") continue;
    EXPECT_EQ(entry.bytes, static_cast<long long>(content.size() - half));
  }
  EXPECT_EQ(LastEvent(), "install_finish");
}

TEST_F(SilentInstall, APartialFileOfAnEarlierServerCopyIsDownloadedAgain) {
  Serve("signed_a.exe");
  WritePartial(std::string(3000, 'x'), kLastModified - 3600);
  StubProcess stub(L"/HideWindow");
  ASSERT_TRUE(stub.Started());
  EXPECT_EQ(stub.WaitExit(60000), 0u);
  EXPECT_EQ(Gets(), std::vector<std::string>{"whole"});
  EXPECT_EQ(LastEvent(), "install_finish");
}

// A folder at the stub's place that others can write may hold anything: a partial file that is not
// the server's, a library planted to be loaded by the elevated installer. None of it is used.
TEST_F(SilentInstall, AFolderThatOthersCanWriteIsNotUsed) {
  Serve("signed_a.exe");
  const std::string content = ReadLinuxFile("signed_a.exe");
  ASSERT_TRUE(CreateDirectoryW(stubtest::SetupFolder().c_str(), nullptr));
  ASSERT_TRUE(stubtest::WriteFileWithTime(SetupFile(), content.substr(0, content.size() / 2), kLastModified));
  const std::wstring planted = stubtest::SetupFolder() + L"\\version.dll";
  ASSERT_TRUE(stubtest::WriteFileWithTime(planted, "planted", kLastModified));
  StubProcess stub(L"/HideWindow");
  ASSERT_TRUE(stub.Started());
  EXPECT_EQ(stub.WaitExit(60000), 0u);
  EXPECT_EQ(Gets(), std::vector<std::string>{"whole"});
  EXPECT_EQ(GetFileAttributesW(planted.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(LastEvent(), "install_finish");
}

TEST_F(SilentInstall, RejectedInstallersAreDeletedAndTheSetupGivesUpAfterFiveAttempts) {
  std::vector<const char*> rejected = {"tampered.exe", "unsigned.exe"};
  // Signer B's signature is intact: only a build that expects signer A rejects it.
  if (std::string(GEARWISE_EXPECTED_SIGNER) == "Gearwise Test Signer A") rejected.push_back("signed_b.exe");
  for (const char* fixture : rejected) {
    SCOPED_TRACE(fixture);
    ASSERT_TRUE(VendorService::Control(R"({"cmd": "reset"})"));
    Serve(fixture);
    StubProcess stub(L"/HideWindow");
    ASSERT_TRUE(stub.Started());
    EXPECT_EQ(stub.WaitExit(60000), 0u);
    EXPECT_EQ(Gets(), std::vector<std::string>(5, "whole"));
    EXPECT_EQ(LastEvent(), "install_cancel");
    EXPECT_EQ(GetFileAttributesW(SetupFile().c_str()), INVALID_FILE_ATTRIBUTES);
  }
}

TEST_F(SilentInstall, AServerIgnoringTheRangeRestartsTheFileAndStillInstalls) {
  Serve("signed_a.exe");
  ASSERT_TRUE(VendorService::Control(std::string(R"({"cmd": "set_fault", "path": ")") + kDownloadPath +
                                     R"(", "mode": "ignore_range"})"));
  const std::string content = ReadLinuxFile("signed_a.exe");
  WritePartial(content.substr(0, content.size() / 2), kLastModified);
  StubProcess stub(L"/HideWindow");
  ASSERT_TRUE(stub.Started());
  EXPECT_EQ(stub.WaitExit(60000), 0u);
  EXPECT_EQ(Gets().size(), 1u);
  EXPECT_EQ(LastEvent(), "install_finish");
}

std::string ReadText(const std::wstring& path) {
  std::ifstream file(path.c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Sets an environment variable of this process (inherited by the stub and so by the full installer)
// for the test's duration.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const wchar_t* name, const std::wstring& value) : name_(name) {
    SetEnvironmentVariableW(name, value.c_str());
  }
  ~ScopedEnvironment() { SetEnvironmentVariableW(name_, nullptr); }

 private:
  const wchar_t* name_;
};

TEST_F(SilentInstall, TheFullInstallersReportsAreAcceptedAndItsEventReleasesTheStub) {
  Serve("fake_installer_signed.exe", GEARWISE_STUB_TEST_DIR);
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring log = std::wstring(temp) + L"gearwise_fake_installer.log";
  const std::wstring trace = std::wstring(temp) + L"gearwise_fake_installer.trace";
  DeleteFileW(log.c_str());
  DeleteFileW(trace.c_str());
  const ScopedEnvironment logName(L"GEARWISE_FAKE_INSTALLER_LOG", log);
  const ScopedEnvironment traceName(L"GEARWISE_FAKE_INSTALLER_TRACE", trace);
  const ScopedEnvironment signal(L"GEARWISE_FAKE_INSTALLER_SIGNAL_EVENT", L"1");
  const ScopedEnvironment linger(L"GEARWISE_FAKE_INSTALLER_LINGER_MS", L"4000");

  StubProcess stub(L"/HideWindow");
  ASSERT_TRUE(stub.Started());
  EXPECT_EQ(stub.WaitExit(60000), 0u);
  // Released by the event: the full installer is still lingering when the stub has ended.
  const std::string early = ReadText(trace);
  EXPECT_EQ(early.find("exit "), std::string::npos) << early;
  EXPECT_NE(early.find("signalled"), std::string::npos) << early;
  // Every status report was the stub's to answer, with 1.
  size_t reports = 0;
  for (size_t at = early.find("report "); at != std::string::npos; at = early.find("report ", at + 1)) {
    const size_t end = early.find('\n', at);
    const std::string line = early.substr(at, end == std::string::npos ? std::string::npos : end - at);
    EXPECT_NE(line.find("\" -> 1"), std::string::npos) << line;
    ++reports;
  }
  EXPECT_GT(reports, 10u);

  const std::string commandLine = ReadText(log);
  const std::wstring setupPath = SetupFile();
  const std::string setupFile(setupPath.begin(), setupPath.end());
  EXPECT_EQ(commandLine.rfind("\"" + setupFile + "\" /Execute /FromStubInstall /BuildType:\"default\" /Stub_theme", 0), 0u)
      << commandLine;
  EXPECT_NE(commandLine.find("/UrlParams:\"dt="), std::string::npos) << commandLine;
  EXPECT_NE(commandLine.find("/StubParam:\"Gearwise_"), std::string::npos) << commandLine;
  EXPECT_EQ(LastEvent(), "install_finish");
  Sleep(4500);  // the full installer ends before the next test
}

}  // namespace
