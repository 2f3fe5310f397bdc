// The download against a real web server: nginx from Debian on 127.0.0.1 (started for the run by
// scripts/with-download-server.sh), serving the signed fake full installer with its own
// Last-Modified, Range and If-Range, on one port at full speed and on another at a limited rate.
// Attribution and analytics stay on the local stand-in of the vendor's services.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SetupFile.h"
#include "StubProcess.h"
#include "TrustedRoot.h"
#include "VendorService.h"

namespace {

using stubtest::SetupFile;
using stubtest::StubProcess;
using stubtest::VendorService;

constexpr wchar_t kStubDevKey[] = L"SOFTWARE\\Lumivane\\Gearwise\\StubDev";
constexpr char kDownloadPath[] = "/en/gearwise/gearwise-setup.exe";
constexpr long long kLastModified = 1700000001;
constexpr char kLastModifiedText[] = "Tue, 14 Nov 2023 22:13:21 GMT";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// One line of nginx's access log (tests/nginx/nginx.conf.in).
struct Request {
  std::string method, path, range, ifRange;
  int status = 0;
  long long bytes = 0;
};

std::vector<Request> ParseLog(const std::string& text) {
  std::vector<Request> requests;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    Request request;
    std::istringstream fields(line);
    fields >> request.method >> request.path;
    const auto quoted = [&fields] {
      std::string value;
      fields >> std::ws;
      if (fields.get() != '"') return std::string("?");
      std::getline(fields, value, '"');
      return value == "-" ? std::string() : value;
    };
    request.range = quoted();
    request.ifRange = quoted();
    fields >> request.status >> request.bytes;
    if (request.path == kDownloadPath) requests.push_back(request);
  }
  return requests;
}

class RealWebServer : public stubtest::FakeInstallerTrustSuite {
 protected:
  void SetUp() override {
    if (Environment("GEARWISE_NGINX_URL").empty() || VendorService::Url().empty())
      GTEST_SKIP() << "run through scripts/with-vendor-service.sh and scripts/with-download-server.sh (ctest does)";
    const DWORD delay = 100;
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, kStubDevKey, L"AttemptDelayMs", REG_DWORD, &delay, sizeof(delay));
    ASSERT_TRUE(VendorService::Control(R"({"cmd": "reset"})"));
    stubtest::RemoveSetupFolder();
    logStart_ = ReadLog().size();
  }
  void TearDown() override {
    for (const wchar_t* name : {L"DownloadBase", L"AttemptDelayMs"})
      RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kStubDevKey, name);
    stubtest::RemoveSetupFolder();
  }

  static void UseServer(const char* variable) {
    const std::wstring base = Wide(Environment(variable));
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, kStubDevKey, L"DownloadBase", REG_SZ, base.c_str(),
                    static_cast<DWORD>((base.size() + 1) * sizeof(wchar_t)));
  }
  // Puts a fixture at the download path with the given Last-Modified; its bytes.
  static std::string Publish(const std::string& fixture, long long lastModified) {
    const std::string content = stubtest::ReadLinuxFile(fixture);
    const std::wstring root = L"Z:" + Wide(Environment("GEARWISE_NGINX_ROOT"));
    CreateDirectoryW((root + L"/en").c_str(), nullptr);
    CreateDirectoryW((root + L"/en/gearwise").c_str(), nullptr);
    EXPECT_TRUE(stubtest::WriteFileWithTime(root + Wide(kDownloadPath), content, lastModified));
    return content;
  }
  static std::string ReadLog() { return stubtest::ReadLinuxFile(Environment("GEARWISE_NGINX_LOG")); }
  // The download requests since the test began.
  std::vector<Request> Requests() const { return ParseLog(ReadLog().substr(logStart_)); }
  // Waits until nginx has logged this many download requests since the test began.
  std::vector<Request> WaitForRequests(size_t count) const {
    for (int i = 0; i < 100 && Requests().size() < count; ++i) Sleep(100);
    return Requests();
  }
  static std::string LastEvent() {
    const auto hits = VendorService::WaitForHits(3);
    return hits.empty() ? std::string("<none>") : hits.back().fields.count("ea") ? hits.back().fields.at("ea") : "";
  }
  static long long WriteTimeSeconds(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return -1;
    const unsigned long long ticks =
        (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    return static_cast<long long>(ticks / 10000000ull) - 11644473600ll;
  }

  // Starts a silent stub against the slow port and kills it once part of the file has arrived; the
  // size of the partial file it leaves.
  long long KillInTheMiddleOfTheDownload(long long size) {
    UseServer("GEARWISE_NGINX_SLOW_URL");
    StubProcess stub(L"/HideWindow");
    EXPECT_TRUE(stub.Started());
    long long partial = -1;
    for (int i = 0; i < 600; ++i) {
      partial = stubtest::FileSize(SetupFile());
      if (partial >= size / 4) break;
      Sleep(50);
    }
    stub.Kill();
    partial = stubtest::FileSize(SetupFile());
    EXPECT_GT(partial, 0);
    EXPECT_LT(partial, size);
    // nginx logs the cut request once it notices the closed connection.
    WaitForRequests(2);
    return partial;
  }

  // Runs a silent stub against the full-speed port to its end; the download requests of that run.
  std::vector<Request> InstallFromFastServer() const {
    const size_t before = Requests().size();
    UseServer("GEARWISE_NGINX_URL");
    StubProcess stub(L"/HideWindow");
    EXPECT_TRUE(stub.Started());
    EXPECT_EQ(stub.WaitExit(60000), 0u);
    const auto all = WaitForRequests(before + 2);
    return std::vector<Request>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  }

  size_t logStart_ = 0;
  const std::string installer_ = std::string(GEARWISE_STUB_TEST_DIR) + "/fake_installer_signed.exe";
};

TEST_F(RealWebServer, AWholeSilentInstallation) {
  const std::string content = Publish(installer_, kLastModified);
  ASSERT_GT(content.size(), 10000u);
  const auto requests = InstallFromFastServer();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "HEAD");
  EXPECT_EQ(requests[1].method, "GET");
  EXPECT_EQ(requests[1].range, "");
  EXPECT_EQ(requests[1].status, 200);
  EXPECT_EQ(requests[1].bytes, static_cast<long long>(content.size()));
  EXPECT_EQ(LastEvent(), "install_finish");
  EXPECT_EQ(GetFileAttributesW(SetupFile().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(RealWebServer, AStubKilledInTheMiddleResumesWithOneRangedRequestForTheRest) {
  const std::string content = Publish(installer_, kLastModified);
  const long long partial = KillInTheMiddleOfTheDownload(static_cast<long long>(content.size()));
  // The file already carries the server's time, though the run never finished it.
  EXPECT_EQ(WriteTimeSeconds(SetupFile()), kLastModified);

  const auto requests = InstallFromFastServer();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "HEAD");
  const Request& rest = requests[1];
  EXPECT_EQ(rest.method, "GET");
  EXPECT_EQ(rest.range, "bytes=" + std::to_string(partial) + "-");
  EXPECT_EQ(rest.ifRange, kLastModifiedText);
  EXPECT_EQ(rest.status, 206);
  EXPECT_EQ(rest.bytes, static_cast<long long>(content.size()) - partial);
  EXPECT_EQ(LastEvent(), "install_finish");
}

TEST_F(RealWebServer, AFileChangedOnTheServerBetweenTwoRunsIsDownloadedAgainFromZero) {
  const std::string content = Publish(installer_, kLastModified);
  KillInTheMiddleOfTheDownload(static_cast<long long>(content.size()));
  const std::string changed = Publish(std::string(GEARWISE_TRUST_DIR) + "/signed_a.exe", kLastModified + 3600);
  ASSERT_NE(changed, content);

  const auto requests = InstallFromFastServer();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "HEAD");
  const Request& whole = requests[1];
  EXPECT_EQ(whole.method, "GET");
  EXPECT_EQ(whole.range, "");
  EXPECT_EQ(whole.status, 200);
  EXPECT_EQ(whole.bytes, static_cast<long long>(changed.size()));
  EXPECT_EQ(LastEvent(), "install_finish");
}

}  // namespace
