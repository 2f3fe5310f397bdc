// Campaign attribution and analytics of a running stub, against the local vendor service.
#include <gtest/gtest.h>
#include <winsock2.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "StubProcess.h"
#include "VendorService.h"

namespace {

using stubtest::Hit;
using stubtest::StubCopy;
using stubtest::StubProcess;
using stubtest::VendorService;

constexpr wchar_t kAnalyticsKey[] = L"Software\\Lumivane\\Google Analytics Package\\1.x\\Settings";

bool Contains(const std::vector<std::string>& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) != log.end();
}

std::wstring StoredClientId() {
  wchar_t buffer[256];
  DWORD size = sizeof(buffer);
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kAnalyticsKey, L"ClientID", RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
    return {};
  return buffer;
}

void SetStoredClientId(const std::wstring& value) {
  if (value.empty()) {
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kAnalyticsKey, L"ClientID");
    return;
  }
  RegSetKeyValueW(HKEY_LOCAL_MACHINE, kAnalyticsKey, L"ClientID", REG_SZ, value.c_str(),
                  static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

class StubAttributionTest : public testing::Test {
 protected:
  void SetUp() override {
    if (VendorService::Url().empty()) GTEST_SKIP() << "needs the local vendor service (GEARWISE_VENDOR_URL)";
    ASSERT_TRUE(VendorService::Control(R"({"cmd":"reset"})"));
    storedClientId_ = StoredClientId();
  }
  void TearDown() override {
    if (!VendorService::Url().empty()) SetStoredClientId(storedClientId_);
  }

  // Runs a copy of the stub under the file name until its window is up, closes it, and returns the
  // hits of the run (the cancel hit included).
  std::vector<Hit> RunAndClose(const std::wstring& fileName) {
    StubCopy copy(fileName);
    EXPECT_TRUE(copy.Made());
    StubProcess stub(L"", copy.Path());
    EXPECT_TRUE(stub.Started());
    HWND form = stub.FindWindowOfClass(L"TMainForm", 20000);
    EXPECT_NE(form, nullptr);
    if (!form) return {};
    const auto early = VendorService::WaitForHits(2);
    EXPECT_GE(early.size(), 2u);
    PostMessageW(form, WM_CLOSE, 0, 0);
    EXPECT_EQ(stub.WaitExit(), 0u);
    return VendorService::Hits();
  }

  static void SetCampaign(const std::string& sid, const std::string& data) {
    ASSERT_TRUE(VendorService::Control(R"({"cmd":"set_sid","sid":")" + sid + R"(","body":{"success":1,"data":)" +
                                        data + "}}"));
  }

 private:
  std::wstring storedClientId_;
};

TEST_F(StubAttributionTest, FileNameSidIsFetchedAndNamesTheCampaign) {
  SetCampaign("AB12cd34EF", R"({"marker":{"src":"src_adwords_e2e"}})");
  const auto hits = RunAndClose(L"gearwise_setup_sidAB12cd34EF.exe");
  const auto log = VendorService::Log();
  EXPECT_TRUE(Contains(log, "GET /sid/get/AB12cd34EF"));
  EXPECT_FALSE(Contains(log, "GET /tools/userdata?product=gearwise"));

  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].fields.at("ea"), "install_name");
  EXPECT_EQ(hits[0].fields.at("el"), "gearwise_setup_sidAB12cd34EF.exe");
  EXPECT_EQ(hits[1].fields.at("ea"), "stub_start");
  EXPECT_EQ(hits[1].fields.at("el"), "");
  EXPECT_EQ(hits[2].fields.at("ea"), "install_cancel");
  for (const auto& hit : hits) {
    EXPECT_EQ(hit.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(hit.fields.at("tid"), "UA-10293847-5");
    EXPECT_EQ(hit.fields.at("t"), "event");
    EXPECT_EQ(hit.fields.at("ev"), "0");
    // version-campaign-language-class, the language in lower case
    const std::string& category = hit.fields.at("ec");
    EXPECT_EQ(category.rfind("1.0.0.1-src_adwords_e2e-", 0), 0u) << category;
    ASSERT_GE(category.size(), 4u);
    EXPECT_EQ(category.substr(category.size() - 4), "-ppc") << category;
    const std::string language = category.substr(24, category.size() - 28);
    EXPECT_TRUE(language.size() == 3 && std::all_of(language.begin(), language.end(), islower)) << category;
  }
}

TEST_F(StubAttributionTest, SidsOfTheWrongLengthFallBackToTheUserDataService) {
  SetCampaign("ZZ99yy88XX", R"({"marker":{"src":"src_velis_e2e"}})");
  ASSERT_TRUE(VendorService::Control(R"({"cmd":"set_userdata","body":{"success":1,"sid":"ZZ99yy88XX"}})"));
  for (const std::wstring name : {L"gearwise_setup_sidAB12cd34E.exe", L"gearwise_setup_sidAB12cd34EFG.exe"}) {
    SCOPED_TRACE(Narrow(name));
    ASSERT_TRUE(VendorService::Control(R"({"cmd":"clear"})"));
    const auto hits = RunAndClose(name);
    const auto log = VendorService::Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "GET /tools/userdata?product=gearwise");
    EXPECT_EQ(log[1], "GET /sid/get/ZZ99yy88XX");
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].fields.at("ec").rfind("1.0.0.1-src_velis_e2e-", 0), 0u);
  }
}

TEST_F(StubAttributionTest, AFileNameWithSpacesAndAmpersandArrivesAsSent) {
  // A file name cannot be longer than 255 characters; the cut to 255 is covered natively.
  std::wstring name = L"Gearwise Setup & Co = 100%+ more";
  name += std::wstring(180 - name.size(), L'x') + L".exe";
  const auto hits = RunAndClose(name);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].fields.at("el"), Narrow(name));
  EXPECT_NE(hits[0].body.find("&el=Gearwise+Setup+%26+Co+%3D+100%25%2B+more"), std::string::npos) << hits[0].body;
}

TEST_F(StubAttributionTest, StoredClientIdIsKeptWhenTheAttributionSuppliesOne) {
  SetStoredClientId(L"{E2E00000-0000-0000-0000-000000000001}");
  SetCampaign("AB12cd34EF", R"({"clientId":"e2e.client.1","marker":{"src":"src_cnet_e2e"}})");
  const auto hits = RunAndClose(L"gearwise_setup_sidAB12cd34EF.exe");
  ASSERT_FALSE(hits.empty());
  for (const auto& hit : hits) EXPECT_EQ(hit.fields.at("cid"), "e2e.client.1");
  EXPECT_EQ(StoredClientId(), L"{E2E00000-0000-0000-0000-000000000001}");
}

TEST_F(StubAttributionTest, WithoutAStoredClientIdANewGuidIsStoredAndSent) {
  SetStoredClientId(L"");
  const auto hits = RunAndClose(L"gearwise_setup.exe");
  const std::wstring stored = StoredClientId();
  ASSERT_EQ(stored.size(), 38u);
  EXPECT_EQ(stored.front(), L'{');
  EXPECT_EQ(stored.back(), L'}');
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].fields.at("cid"), Narrow(stored));
}

// A socket that accepts connections (the system completes them) but never reads or answers.
class SilentPort {
 public:
  SilentPort() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    socket_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof(address);
    if (bind(socket_, reinterpret_cast<sockaddr*>(&address), size) == 0 && listen(socket_, 16) == 0 &&
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) == 0)
      port_ = ntohs(address.sin_port);
  }
  ~SilentPort() {
    closesocket(socket_);
    WSACleanup();
  }
  std::wstring Url() const { return L"http://127.0.0.1:" + std::to_wstring(port_); }
  bool Listening() const { return port_ != 0; }

 private:
  SOCKET socket_ = INVALID_SOCKET;
  unsigned short port_ = 0;
};

TEST_F(StubAttributionTest, ASilentWebServiceDelaysStartUpOnlyByTheTimeouts) {
  SilentPort silent;
  ASSERT_TRUE(silent.Listening());
  const stubtest::ScopedServiceBases bases(silent.Url(), VendorService::Url());
  StubCopy copy(L"gearwise_setup_sidAB12cd34EF.exe");  // both requests: the file's SID, then the user data
  ASSERT_TRUE(copy.Made());
  const DWORD start = GetTickCount();
  StubProcess stub(L"", copy.Path());
  ASSERT_TRUE(stub.Started());
  HWND form = stub.FindWindowOfClass(L"TMainForm", 30000);
  const DWORD elapsed = GetTickCount() - start;
  ASSERT_NE(form, nullptr);
  // Two requests of 2 s each, plus the stub's own start under Wine.
  EXPECT_LT(elapsed, 8000u);
  const auto hits = VendorService::WaitForHits(2);
  ASSERT_GE(hits.size(), 2u);
  EXPECT_EQ(hits[0].fields.at("ec").find("-null-"), 7u);  // no campaign: "1.0.0.1-null-..."
  EXPECT_EQ(hits[0].fields.at("ec").substr(hits[0].fields.at("ec").size() - 8), "-default");
  PostMessageW(form, WM_CLOSE, 0, 0);
  EXPECT_EQ(stub.WaitExit(), 0u);
}

}  // namespace
