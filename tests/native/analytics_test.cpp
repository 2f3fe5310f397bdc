#include "Stub/uGoogleAnalitics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "Project/Localizer.h"
#include "Project/RegistryText.h"
#include "Stub/uGlobals.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeRegistry.h"
#include "fakes/FixedGuids.h"
#include "fakes/Latin1CodePage.h"
#include "fakes/RefusingThreads.h"
#include "fakes/ScriptedEnvironment.h"
#include "fakes/ScriptedHttp.h"

namespace {

using stub::GoogleAnalitics;
using Hit = std::map<std::string, std::string>;

constexpr char16_t kCollector[] = u"http://ga.example/collect";
constexpr char16_t kStubName[] = u"Gearwise Setup & more.exe";

// Splits and decodes a form body the way the collector does.
Hit DecodeForm(const std::vector<uint8_t>& body) {
  const auto decode = [](const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '+') {
        out += ' ';
      } else if (text[i] == '%' && i + 2 < text.size()) {
        out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        out += text[i];
      }
    }
    return out;
  };
  Hit hit;
  std::string text(body.begin(), body.end());
  size_t start = 0;
  while (start <= text.size()) {
    auto end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    const std::string pair = text.substr(start, end - start);
    const auto eq = pair.find('=');
    EXPECT_NE(eq, std::string::npos) << pair;
    EXPECT_EQ(hit.count(decode(pair.substr(0, eq))), 0u) << "field sent twice: " << pair;
    hit[decode(pair.substr(0, eq))] = decode(pair.substr(eq + 1));
    start = end + 1;
  }
  return hit;
}

// The worker and Done both move the fake clock while they wait. Each fake wait also gives the other
// thread real time (a quarter of a millisecond), so that a busy machine that leaves one thread
// unscheduled for a while does not let the other run the fake clock far past what the code spends.
class PacedClock : public fakes::FakeClock {
 public:
  void Sleep(uint32_t milliseconds) override {
    Advance(milliseconds);
    std::this_thread::sleep_for(std::chrono::microseconds(250));
  }
};

class AnalyticsTest : public testing::Test {
 protected:
  void SetUp() override {
    fakes::ScriptedEnvironment env;
    fakes::FakeRegistry noOverrides;
    fakes::ScriptedHttp noService;
    ASSERT_TRUE(stub::Globals::Init(env, noOverrides, {u"www.example", u"dl.example", u"ga.example"}, noService));
    stub::ProductVersion = u"1.2.3.4";
    stub::CmdCampaing = u"src_adwords_x";
    stub::BuildType = u"ppc";
    http.handler = [](const platform::HttpRequestOptions&) { return fakes::ScriptedReply{}; };
  }
  void TearDown() override { GoogleAnalitics::Done(); }

  bool Start() { return GoogleAnalitics::Init({&http, &registry, &guids, &codePage, &clock}, kStubName); }

  std::vector<platform::HttpRequestOptions> WaitForRequests(size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto requests = http.Requests();
    while (requests.size() < count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      requests = http.Requests();
    }
    return requests;
  }
  std::vector<Hit> WaitForHits(size_t count) {
    std::vector<Hit> hits;
    for (const auto& request : WaitForRequests(count)) hits.push_back(DecodeForm(request.body));
    return hits;
  }
  std::vector<std::string> SentActions() {
    std::vector<std::string> actions;
    for (const auto& request : http.Requests()) actions.push_back(DecodeForm(request.body)["ea"]);
    return actions;
  }
  // Fake milliseconds that Done takes.
  uint32_t TimeDone() {
    const uint32_t start = clock.TickCount();
    GoogleAnalitics::Done();
    return clock.TickCount() - start;
  }
  std::optional<std::u16string> StoredClientId() {
    return project::ReadRegistryText(registry, platform::RegistryRoot::LocalMachine,
                                     std::u16string(stub::ANALYTICS_SETTINGS_KEY), u"ClientID");
  }

  fakes::ScriptedHttp http;
  fakes::FakeRegistry registry;
  fakes::FixedGuids guids;
  fakes::Latin1CodePage codePage;
  PacedClock clock;
};

TEST_F(AnalyticsTest, FirstHitsAreNameThenStartAndEveryHitIsAFormPost) {
  ASSERT_TRUE(Start());
  GoogleAnalitics::EventAddStartStub();
  const auto requests = WaitForRequests(2);
  ASSERT_EQ(requests.size(), 2u);
  for (const auto& request : requests) {
    EXPECT_EQ(request.verb, u"POST");
    EXPECT_EQ(request.url, kCollector);
    EXPECT_EQ(request.headers, u"Content-Type: application/x-www-form-urlencoded\r\n");
  }
  const std::string category = "1.2.3.4-src_adwords_x-" +
                               (project::TLocalizer::CurrentLanguage().empty() ? std::string("null") : "enu") + "-ppc";
  const Hit name = DecodeForm(requests[0].body);
  EXPECT_EQ(name, (Hit{{"v", "1"}, {"tid", "UA-10293847-5"}, {"cid", "{0FD630F1-F29D-4DA9-953F-48F1A09F76B5}"},
                       {"t", "event"}, {"ec", category}, {"ea", "install_name"},
                       {"el", "Gearwise Setup & more.exe"}, {"ev", "0"}}));
  const Hit start = DecodeForm(requests[1].body);
  EXPECT_EQ(start.at("ea"), "stub_start");
  EXPECT_EQ(start.at("el"), "");
  // The raw body: fields in their order, values encoded.
  EXPECT_EQ(std::string(requests[0].body.begin(), requests[0].body.end()),
            "v=1&tid=UA-10293847-5&cid=%7B0FD630F1-F29D-4DA9-953F-48F1A09F76B5%7D&t=event&ec=" + category +
                "&ea=install_name&el=Gearwise+Setup+%26+more.exe&ev=0");
}

TEST_F(AnalyticsTest, EventsGoOutInQueueOrder) {
  ASSERT_TRUE(Start());
  GoogleAnalitics::EventAddStartStub();
  GoogleAnalitics::EventAddInstallStart();
  GoogleAnalitics::EventAddInstallResume();
  GoogleAnalitics::AddEvent(u"custom", u"UA-1-1", u"lbl", 42);
  GoogleAnalitics::EventAddInstallFinish();
  GoogleAnalitics::EventAddInstallCancel();
  const auto hits = WaitForHits(7);
  ASSERT_EQ(hits.size(), 7u);
  std::vector<std::string> actions;
  for (const auto& hit : hits) actions.push_back(hit.at("ea"));
  EXPECT_EQ(actions, (std::vector<std::string>{"install_name", "stub_start", "install_start", "install_resume",
                                               "custom", "install_finish", "install_cancel"}));
  EXPECT_EQ(hits[4].at("tid"), "UA-1-1");
  EXPECT_EQ(hits[4].at("el"), "lbl");
  EXPECT_EQ(hits[4].at("ev"), "42");
}

TEST_F(AnalyticsTest, LabelsArriveExactlyInTheCodePageCutTo255) {
  ASSERT_TRUE(Start());
  std::u16string label = u"a b&c=d+e%f\u00e9\u20ac";
  const std::string expectedStart = "a b&c=d+e%f\xE9?";
  label += std::u16string(300, u'x');
  GoogleAnalitics::AddEvent(u"install_name", label, 0);
  const auto hits = WaitForHits(2);
  ASSERT_EQ(hits.size(), 2u);
  const std::string el = hits[1].at("el");
  EXPECT_EQ(el.size(), 255u);
  EXPECT_EQ(el.substr(0, expectedStart.size()), expectedStart);
  EXPECT_EQ(el.substr(expectedStart.size()), std::string(255 - expectedStart.size(), 'x'));
}

TEST(AnalyticsTextTest, CutNeverSplitsACharacter) {
  fakes::DoubleByteCodePage doubleByte;
  EXPECT_EQ(stub::ToEventText(doubleByte, std::u16string(300, u'x')).size(), 254u);
  fakes::Latin1CodePage latin1;
  // A surrogate pair at the cut is dropped whole, not halved.
  const std::u16string pair = std::u16string(254, u'x') + u"\U0001F600";
  EXPECT_EQ(stub::ToEventText(latin1, pair), std::string(254, 'x'));
  EXPECT_EQ(stub::ToEventText(latin1, std::u16string(255, u'y')), std::string(255, 'y'));
}

TEST(AnalyticsTextTest, CategoryTable) {
  const struct {
    std::u16string_view version, campaign, language, buildType, expected;
  } cases[] = {
      {u"1.2.3.4", u"src_adwords_x", u"ENU", u"ppc", u"1.2.3.4-src_adwords_x-enu-ppc"},
      {u"1.0.0.1", u"", u"", u"default", u"1.0.0.1-null-null-default"},
      {u"", u"vls1", u"DeU", u"velis", u"-vls1-deu-velis"},
  };
  for (const auto& c : cases) EXPECT_EQ(stub::AnalyticsCategory(c.version, c.campaign, c.language, c.buildType), c.expected);
}

TEST_F(AnalyticsTest, AFailedHitIsRetriedAheadOfTheQueue) {
  int failures = 3;
  std::mutex lock;
  http.handler = [&](const platform::HttpRequestOptions&) {
    std::lock_guard<std::mutex> guard(lock);
    return failures-- > 0 ? fakes::ScriptedReply{false, 0, ""} : fakes::ScriptedReply{};
  };
  ASSERT_TRUE(Start());
  GoogleAnalitics::EventAddStartStub();
  WaitForRequests(5);
  // The fifth request is recorded before its answer is made: stop the worker before the handler's
  // state goes out of scope.
  GoogleAnalitics::Done();
  EXPECT_EQ(SentActions(),
            (std::vector<std::string>{"install_name", "install_name", "install_name", "install_name", "stub_start"}));
}

TEST_F(AnalyticsTest, StoredClientIdIsKept) {
  registry.SetValue(platform::RegistryRoot::LocalMachine, std::u16string(stub::ANALYTICS_SETTINGS_KEY), u"ClientID",
                    fakes::RawSz(std::u16string(u" \t{STORED-ID} \0", 15)));
  ASSERT_TRUE(Start());
  EXPECT_EQ(GoogleAnalitics::ClientId(), u"{STORED-ID}");
  EXPECT_EQ(guids.made, 0);
  EXPECT_EQ(WaitForHits(1).at(0).at("cid"), "{STORED-ID}");
}

TEST_F(AnalyticsTest, MissingOrBlankClientIdIsReplacedAndStored) {
  for (const auto& stored : {std::optional<std::u16string>(), std::optional<std::u16string>(u"  ")}) {
    fakes::FakeRegistry fresh;
    registry = fresh;
    guids.made = 0;
    if (stored) registry.SetValue(platform::RegistryRoot::LocalMachine, std::u16string(stub::ANALYTICS_SETTINGS_KEY),
                                  u"ClientID", fakes::RawSz(*stored));
    ASSERT_TRUE(Start());
    EXPECT_EQ(GoogleAnalitics::ClientId(), guids.guid);
    EXPECT_EQ(guids.made, 1);
    const auto value = registry.ReadValue(platform::RegistryRoot::LocalMachine,
                                          std::u16string(stub::ANALYTICS_SETTINGS_KEY), u"ClientID");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, platform::kRegSz);
    EXPECT_EQ(value->data.size(), (guids.guid.size() + 1) * 2);  // with its terminating zero
    EXPECT_EQ(StoredClientId(), guids.guid);
    GoogleAnalitics::Done();
  }
}

TEST_F(AnalyticsTest, AFailedGuidIsNeverStored) {
  for (const std::u16string failed : {u"", u"{00000000-0000-0000-0000-000000000000}"}) {
    fakes::FakeRegistry fresh;
    registry = fresh;
    guids.guid = failed;
    ASSERT_TRUE(Start());
    EXPECT_EQ(GoogleAnalitics::ClientId(), u"");
    EXPECT_FALSE(StoredClientId());
    GoogleAnalitics::Done();
  }
}

TEST_F(AnalyticsTest, AttributionClientIdIsSentButNotStored) {
  registry.SetValue(platform::RegistryRoot::LocalMachine, std::u16string(stub::ANALYTICS_SETTINGS_KEY), u"ClientID",
                    project::RegistryValueFromText(u"{STORED-ID}"));
  stub::AnalyticsClientId = u"555.666";
  ASSERT_TRUE(Start());
  stub::AnalyticsClientId.clear();
  EXPECT_EQ(WaitForHits(1).at(0).at("cid"), "555.666");
  EXPECT_EQ(StoredClientId(), u"{STORED-ID}");
}

TEST_F(AnalyticsTest, UnwritableRegistryLeavesTheClientIdEmpty) {
  registry.FailWrites();
  ASSERT_TRUE(Start());
  EXPECT_EQ(GoogleAnalitics::ClientId(), u"");
  EXPECT_EQ(WaitForHits(1).at(0).at("cid"), "");
}

TEST_F(AnalyticsTest, InitFailsWithoutAThreadAndQueuesNothing) {
  fakes::RefusingThreads refusing;
  platform::IUiWait* noUiWait = nullptr;
  EXPECT_FALSE(GoogleAnalitics::Init({&http, &registry, &guids, &codePage, &clock, noUiWait, &refusing}, kStubName));
  GoogleAnalitics::Done();  // returns at once: no worker
  EXPECT_TRUE(http.Requests().empty());
}

TEST_F(AnalyticsTest, DoneWithAnEmptyQueueReturnsAtOnce) {
  ASSERT_TRUE(Start());
  WaitForRequests(1);
  EXPECT_LE(TimeDone(), 300u);
}

TEST_F(AnalyticsTest, DoneGivesADeadCollectorTwentySecondsThenDropsTheQueue) {
  http.handler = [](const platform::HttpRequestOptions&) { return fakes::ScriptedReply{false, 0, ""}; };
  ASSERT_TRUE(Start());
  GoogleAnalitics::EventAddStartStub();
  const uint32_t elapsed = TimeDone();
  EXPECT_GE(elapsed, stub::kAnalyticsDrainMs);
  EXPECT_LE(elapsed, stub::kAnalyticsDrainMs + 1000);
  const auto sent = http.Requests().size();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(http.Requests().size(), sent);  // the worker is gone
  for (const auto& action : SentActions()) EXPECT_EQ(action, "install_name");  // stub_start never got its turn
}

TEST_F(AnalyticsTest, ASilentCollectorCostsOneHitTimeoutBeyondTheBound) {
  http.handler = [this](const platform::HttpRequestOptions& request) {
    EXPECT_GT(request.timeouts.connectMs, 0u);
    EXPECT_GT(request.timeouts.sendMs, 0u);
    EXPECT_GT(request.timeouts.receiveMs, 0u);
    clock.Advance(request.timeouts.receiveMs);  // the collector takes the request and never answers
    return fakes::ScriptedReply{false, 0, ""};
  };
  ASSERT_TRUE(Start());
  const uint32_t elapsed = TimeDone();
  EXPECT_LE(elapsed, stub::kAnalyticsDrainMs + stub::kHitTimeouts.receiveMs + 1000);
  EXPECT_LE(stub::kHitTimeouts.connectMs + stub::kHitTimeouts.receiveMs, 10000u);
}

TEST_F(AnalyticsTest, NothingIsSentWithoutSendInfo) {
  stub::SendInfo = false;
  ASSERT_TRUE(Start());
  GoogleAnalitics::EventAddStartStub();
  TimeDone();
  stub::SendInfo = true;
  EXPECT_TRUE(http.Requests().empty());
}

// The queue runs empty while its last hit is still being sent: a transient failure of that hit must
// still get its retries within the drain's time.
TEST_F(AnalyticsTest, TheLastHitKeepsItsRetriesWhileTheQueueDrains) {
  // Done's waits on the UI thread; the first one shows that Done has looked at the empty queue.
  struct UiWait : platform::IUiWait {
    std::atomic<int> waits{0};
    void Wait(uint32_t) override {
      ++waits;
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  } uiWait;
  std::atomic<int> finishSends{0};
  http.handler = [&](const platform::HttpRequestOptions& request) {
    const std::string body(request.body.begin(), request.body.end());
    if (body.find("&ea=install_finish&") != std::string::npos && finishSends++ == 0) {
      while (uiWait.waits.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return fakes::ScriptedReply{false, 0, ""};
    }
    return fakes::ScriptedReply{};
  };
  ASSERT_TRUE(GoogleAnalitics::Init({&http, &registry, &guids, &codePage, &clock, &uiWait}, kStubName));
  GoogleAnalitics::EventAddInstallFinish();
  while (finishSends.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  GoogleAnalitics::Done();
  EXPECT_EQ(SentActions(), (std::vector<std::string>{"install_name", "install_finish", "install_finish"}));
}

}  // namespace
