#include "Utils/SID/Loader.h"

#include <gtest/gtest.h>

#include <vector>

#include "Project/System/Utils.h"
#include "Stub/uGlobals.h"
#include "fakes/FakeRegistry.h"
#include "fakes/ScriptedEnvironment.h"
#include "fakes/ScriptedHttp.h"

namespace {

using project::utils::ToUtf8;
using stub::CampaignData;
using stub::SidFromFileName;

constexpr char16_t kUserData[] = u"http://www.example/tools/userdata?product=gearwise";
constexpr char16_t kFileSidUrl[] = u"http://www.example/sid/get/AB12cd34EF";
constexpr char16_t kUserSidUrl[] = u"http://www.example/sid/get/ZZ99yy88XX";

TEST(SidFromFileNameTest, Table) {
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"C:\\Downloads\\gearwise_setup_sidAB12cd34EF.exe", u"AB12cd34EF"},
      {u"gearwise_setup_SIDAB12cd34EF.exe", u"AB12cd34EF"},    // "_sid" in any case, the SID in its own
      {u"gearwise_setup_Sidab12CD34ef", u"ab12CD34ef"},        // no extension
      {u"_sid0123456789.exe", u"0123456789"},                  // at the very start
      {u"gearwise_setup_sidAB12cd34E.exe", u""},               // 9 characters
      {u"gearwise_setup_sidAB12cd34EFG.exe", u""},             // 11 characters
      {u"gearwise_setup.exe", u""},
      {u"a_sidAB12cd34EF_sidXXXXXXXXXX.exe", u""},             // the first "_sid" decides
      {u"gearwise_sidAB12cd34EF.setup.exe", u""},              // only the last extension goes
      {u"gearwise_sidAB12c.d34EF.exe", u""},
      {u"D:\\x_sid0123456789\\setup.exe", u""},               // the directory does not count
      {u"", u""},
  };
  for (const auto& [path, sid] : cases) EXPECT_EQ(SidFromFileName(path), sid) << ToUtf8(path);
}

class AttributionTest : public testing::Test {
 protected:
  void SetUp() override { CampaignData = {}; }

  // Runs Globals::Init, whose last step is the attribution, for a stub of this file name.
  void Start(const std::u16string& fileName, const std::u16string& commandLine = u"setup.exe") {
    env.moduleFileName = u"C:\\Downloads\\" + fileName;
    env.commandLine = commandLine;
    ASSERT_TRUE(stub::Globals::Init(env, registry, {u"www.example", u"dl.example", u"ga.example"}, http));
  }

  static std::string CampaignReply(const std::string& fields) { return R"({"success":1,"data":{)" + fields + "}}"; }

  fakes::ScriptedEnvironment env;
  fakes::FakeRegistry registry;
  fakes::ScriptedHttp http;
};

TEST_F(AttributionTest, FileNameSidIsLoadedAndSetsTheConfiguration) {
  http.ReplyJson(kFileSidUrl, CampaignReply(R"("clientId":"77.88","urlsubfolder":"/beta","marker":{"src":"src_gdn_5"})"));
  Start(u"gearwise_setup_sidAB12cd34EF.exe", u"setup.exe /Campaign:fromcmd");
  EXPECT_EQ(http.Urls(), std::vector<std::u16string>{kFileSidUrl});
  EXPECT_TRUE(CampaignData.Loaded);
  EXPECT_EQ(CampaignData.Sid, u"AB12cd34EF");
  EXPECT_EQ(CampaignData.InstallerArgs, u"/_sid:\"AB12cd34EF\" /clientId:\"77.88\" ");
  EXPECT_EQ(stub::CmdCampaing, u"src_gdn_5");  // the command line's campaign does not survive
  EXPECT_EQ(stub::AnalyticsClientId, u"77.88");
  EXPECT_EQ(stub::BuildType, u"ppc");
  EXPECT_EQ(stub::BuildTypeCode, 0);
  EXPECT_EQ(stub::UrlSubfolder, u"/beta");
  EXPECT_EQ(stub::Globals::DownloadUrl(), u"http://dl.example/en/gearwise/beta/gearwise-setup.exe");
}

TEST_F(AttributionTest, RequestsCarryNothingElse) {
  Start(u"gearwise_setup_sidAB12cd34EF.exe");
  const auto requests = http.Requests();
  ASSERT_EQ(requests.size(), 2u);  // the file's SID, then the user-data fallback
  for (const auto& request : requests) {
    EXPECT_EQ(request.verb, u"GET");
    EXPECT_EQ(request.headers, u"");
    EXPECT_TRUE(request.body.empty());
  }
}

// Start-up waits for the attribution: all its requests together get 2 s. Each request may use, in
// all and so in every phase, what the ones before it left; once the budget is spent no request is sent.
TEST_F(AttributionTest, AllRequestsShareOneTwoSecondBudget) {
  const struct {
    uint32_t firstTakesMs;
    std::vector<uint32_t> timeouts;  // of each request sent
  } cases[] = {
      {0, {2000, 2000}},
      {1500, {2000, 500}},
      {1999, {2000, 1}},
      {2000, {2000}},
      {5000, {2000}},
  };
  for (const auto& c : cases) {
    fakes::ScriptedHttp silent;
    env.tickCount = 0xFFFFFF00;  // the tick count may wrap meanwhile
    bool first = true;
    silent.handler = [&](const platform::HttpRequestOptions&) {
      if (first) env.tickCount += c.firstTakesMs;
      first = false;
      return fakes::ScriptedReply{false, 0, ""};
    };
    env.moduleFileName = u"C:\\Downloads\\gearwise_setup_sidAB12cd34EF.exe";
    ASSERT_TRUE(stub::Globals::Init(env, registry, {u"www.example", u"dl.example", u"ga.example"}, silent));
    std::vector<uint32_t> timeouts;
    for (const auto& request : silent.Requests()) {
      EXPECT_EQ(request.timeouts.connectMs, request.timeouts.receiveMs);
      EXPECT_EQ(request.timeouts.sendMs, request.timeouts.receiveMs);
      EXPECT_EQ(request.timeouts.totalMs, request.timeouts.receiveMs);
      timeouts.push_back(request.timeouts.receiveMs);
    }
    EXPECT_EQ(timeouts, c.timeouts) << c.firstTakesMs;
    EXPECT_EQ(stub::BuildType, u"default");
  }
}

TEST_F(AttributionTest, FallsBackToTheUserDataService) {
  const struct {
    const char* why;
    std::u16string fileName;
    fakes::ScriptedReply fileSidReply;
  } cases[] = {
      {"9-character SID", u"gearwise_setup_sidAB12cd34E.exe", {}},
      {"11-character SID", u"gearwise_setup_sidAB12cd34EFG.exe", {}},
      {"no SID", u"gearwise_setup.exe", {}},
      {"request fails", u"gearwise_setup_sidAB12cd34EF.exe", {false, 0, ""}},
      {"empty answer", u"gearwise_setup_sidAB12cd34EF.exe", {true, 200, ""}},
      {"error page", u"gearwise_setup_sidAB12cd34EF.exe", {true, 404, "<html>not found</html>"}},
      {"success true", u"gearwise_setup_sidAB12cd34EF.exe", {true, 200, R"({"success":true,"data":{}})"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    http.Clear();
    http.Reply(kFileSidUrl, c.fileSidReply);
    http.ReplyJson(kUserData, R"({"success":1,"sid":"ZZ99yy88XX"})");
    http.ReplyJson(kUserSidUrl, CampaignReply(R"("marker":{"src":"src_velis_2"},"urlsubfolder":"NONE")"));
    Start(c.fileName);
    const auto urls = http.Urls();
    ASSERT_FALSE(urls.empty());
    EXPECT_EQ(urls.back(), kUserSidUrl);
    EXPECT_EQ(urls[urls.size() - 2], kUserData);
    EXPECT_EQ(CampaignData.Sid, u"ZZ99yy88XX");
    EXPECT_EQ(stub::CmdCampaing, u"src_velis_2");
    EXPECT_EQ(stub::BuildType, u"velis");
    EXPECT_EQ(stub::BuildTypeCode, 1);
    EXPECT_EQ(stub::UrlSubfolder, u"");  // "none" in any case means no subfolder
  }
}

TEST_F(AttributionTest, NothingLoadedLeavesTheDefaults) {
  const struct {
    const char* why;
    fakes::ScriptedReply userData;
    fakes::ScriptedReply campaign;
  } cases[] = {
      {"service down", {false, 0, ""}, {false, 0, ""}},
      {"user data without success", {true, 200, R"({"sid":"ZZ99yy88XX"})"}, {true, 200, R"({"success":1,"data":{}})"}},
      {"empty sid", {true, 200, R"({"success":1,"sid":""})"}, {true, 200, R"({"success":1,"data":{}})"}},
      {"campaign data fails", {true, 200, R"({"success":1,"sid":"ZZ99yy88XX"})"}, {true, 200, R"({"success":1})"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    http.Clear();
    http.Reply(kUserData, c.userData);
    http.Reply(kUserSidUrl, c.campaign);
    stub::BuildType = u"ppc";
    Start(u"gearwise_setup.exe", u"setup.exe /Campaign:src_adwords");
    EXPECT_FALSE(CampaignData.Loaded);
    EXPECT_EQ(CampaignData.Sid, u"");
    EXPECT_EQ(stub::CmdCampaing, u"");
    EXPECT_EQ(stub::AnalyticsClientId, u"");
    EXPECT_EQ(stub::BuildType, u"default");
    EXPECT_EQ(stub::BuildTypeCode, 3);
    EXPECT_EQ(stub::UrlSubfolder, u"");
  }
}

TEST_F(AttributionTest, BuildTypeCodes) {
  const std::pair<const char*, uint8_t> cases[] = {
      {"src_adwords", 0}, {"src_velis", 1}, {"src_affiliate_1", 2}, {"", 3}, {"src_speedtest", 4}, {"src_cnet", 5},
  };
  for (const auto& [source, code] : cases) {
    http.ReplyJson(kFileSidUrl, CampaignReply(std::string(R"("marker":{"src":")") + source + R"("})"));
    Start(u"gearwise_setup_sidAB12cd34EF.exe");
    EXPECT_EQ(stub::BuildTypeCode, code) << source;
    EXPECT_EQ(stub::BuildType, CampaignData.CampaignClass) << source;
  }
}

TEST_F(AttributionTest, SidsFromTheServiceAreOneEncodedPathSegment) {
  http.ReplyJson(kUserData, R"({"success":1,"sid":"../admin?x=1#f %\u00e9"})");
  Start(u"gearwise_setup.exe");
  const auto urls = http.Urls();
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[1], u"http://www.example/sid/get/..%2Fadmin%3Fx%3D1%23f%20%25%C3%A9");
}

TEST_F(AttributionTest, AnOversizedReplyIsNotRead) {
  http.ReplyJson(kFileSidUrl, CampaignReply(R"("clkid":")" + std::string(stub::kMaxAttributionReplyBytes, 'x') + "\""));
  Start(u"gearwise_setup_sidAB12cd34EF.exe");
  EXPECT_FALSE(CampaignData.Loaded);
}

}  // namespace
