// The analytics events of a whole run as the collector receives them: the main window's close logic
// over the real engine and analytics queue, with a stand-in for the UI thread that delivers the
// engine's posted and sent messages the way Windows does.
#include "Stub/SetupOutcome.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Stub/uGlobals.h"
#include "Stub/uGoogleAnalitics.h"
#include "Stub/uInstaller.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeRegistry.h"
#include "fakes/FixedGuids.h"
#include "fakes/InstallerFakes.h"
#include "fakes/Latin1CodePage.h"
#include "fakes/ScriptedEnvironment.h"
#include "fakes/ScriptedHttp.h"

namespace {

constexpr uintptr_t kMainWindow = 0x4242;
const std::u16string kSetup = u"C:\\Temp\\setup.exe";

// The main window's thread. A posted message waits in the queue for the loop; a sent one blocks its
// sender until this thread answers it, ahead of any posted message, in the loop or in a wait of the
// UI thread. The quit flag is taken only once no posted message is left, as with WM_QUIT.
class FakeUiThread : public platform::IWindowSender, public platform::IUiWait {
 public:
  std::function<void(uint32_t message)> windowProc;  // runs on the test's thread only
  bool quit = false;                                  // PostQuitMessage

  bool Post(uintptr_t, uint32_t message, uintptr_t, intptr_t) override {
    std::lock_guard<std::mutex> guard(lock_);
    posted_.push_back(message);
    changed_.notify_all();
    return true;
  }
  intptr_t Send(uintptr_t, uint32_t message, uintptr_t, intptr_t) override {
    std::unique_lock<std::mutex> guard(lock_);
    Pending pending{message};
    sent_.push_back(&pending);
    changed_.notify_all();
    changed_.wait(guard, [&] { return pending.answered; });
    return 0;
  }
  // The wait of Done: answers the sent messages only.
  void Wait(uint32_t) override {
    AnswerSent();
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  // Blocks until a worker waits for an answer: the UI thread was busy while the worker went on.
  // Bounded, so that a run whose worker never sends shows in the events instead of hanging the suite.
  void AwaitSender() {
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait_for(guard, std::chrono::seconds(30), [&] { return !sent_.empty(); });
  }
  // GetMessage/DispatchMessage until the quit message.
  void RunMessageLoop() {
    for (;;) {
      AnswerSent();
      std::unique_lock<std::mutex> guard(lock_);
      if (!posted_.empty()) {
        const uint32_t message = posted_.front();
        posted_.pop_front();
        guard.unlock();
        windowProc(message);
        continue;
      }
      if (quit) return;
      changed_.wait(guard, [&] { return !sent_.empty() || !posted_.empty(); });
    }
  }

 private:
  struct Pending {
    uint32_t message;
    bool answered = false;
  };
  void AnswerSent() {
    std::unique_lock<std::mutex> guard(lock_);
    while (!sent_.empty()) {
      Pending* pending = sent_.front();
      sent_.pop_front();
      guard.unlock();
      windowProc(pending->message);
      guard.lock();
      pending->answered = true;
      changed_.notify_all();
    }
  }
  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<uint32_t> posted_;
  std::deque<Pending*> sent_;
};

std::string FieldOf(const std::vector<uint8_t>& body, const std::string& name) {
  const std::string text(body.begin(), body.end());
  const auto start = text.find("&" + name + "=");
  if (start == std::string::npos) return "?";
  const auto from = start + name.size() + 2;
  return text.substr(from, text.find('&', from) - from);
}

class SetupOutcomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fakes::ScriptedEnvironment environment;
    fakes::FakeRegistry noOverrides;
    fakes::ScriptedHttp noService;
    ASSERT_TRUE(stub::Globals::Init(environment, noOverrides, {u"www.example", u"dl.example", u"ga.example"}, noService));
    stub::MainWindowHandle = kMainWindow;
    collector.handler = [](const platform::HttpRequestOptions&) { return fakes::ScriptedReply{}; };
    server.content = std::string(6000, 'x');
    server.lastModified = 45000.0;
    launcher.files = &files;
    launcher.setupFile = kSetup;
  }
  void TearDown() override { stub::MainWindowHandle = 0; }

  // A whole run as the stub makes it: the analytics start with the main form, the engine runs, the
  // message loop ends with the first close, and the form's destructor ends the engine and drains the
  // analytics. Returns the events the collector received.
  std::vector<std::string> Run(bool uiBusyUntilTheWorkerSends) {
    stub::InstallerPlatform platform;
    platform.http = &server;
    platform.transport = &server;
    platform.files = &files;
    platform.trust = &trust;
    platform.launcher = &launcher;
    platform.windows = &ui;
    platform.clock = &engineClock;
    platform.uiWait = &ui;
    platform.random = &random;
    stub::TInstallerEngine engine(platform, {kSetup, u"http://dl.example/setup.exe", nullptr});
    stub::TSetupOutcome outcome;
    ui.quit = false;
    ui.windowProc = [&](uint32_t message) {
      if (message != stub::kWmClose) return;
      outcome.OnClose(engine.State());
      ui.quit = true;
    };

    EXPECT_TRUE(stub::GoogleAnalitics::Init({&collector, &registry, &guids, &codePage, &analyticsClock, &ui},
                                            u"setup.exe"));
    stub::GoogleAnalitics::EventAddStartStub();
    EXPECT_TRUE(engine.Start());
    if (uiBusyUntilTheWorkerSends) ui.AwaitSender();
    ui.RunMessageLoop();
    engine.Done();
    stub::GoogleAnalitics::Done();

    std::vector<std::string> events;
    for (const auto& request : collector.Requests()) events.push_back(FieldOf(request.body, "ea"));
    return events;
  }

  fakes::ScriptedHttp collector;
  fakes::FakeRegistry registry;
  fakes::FixedGuids guids;
  fakes::Latin1CodePage codePage;
  fakes::FakeClock analyticsClock;
  fakes::FakeClock engineClock;
  fakes::FakeDownloadServer server;
  fakes::MemoryFileSystem files;
  fakes::FakeTrust trust;
  fakes::FakeLauncher launcher;
  fakes::ScriptedRandom random;
  FakeUiThread ui;
};

using Events = std::vector<std::string>;

// The engine closes a finished run twice (posted after the launch, sent as its worker ends); with a
// busy UI thread both closes reach the window before the loop ends.
TEST_F(SetupOutcomeTest, AFinishedRunReportsOneFinish) {
  for (const bool busy : {true, false}) {
    collector.Clear();
    EXPECT_EQ(Run(busy), (Events{"install_name", "stub_start", "install_finish"})) << "UI busy: " << busy;
  }
}

TEST_F(SetupOutcomeTest, ARunThatGivesUpReportsOneCancel) {
  const struct {
    const char* name;
    std::function<void()> fault;
  } cases[] = {
      {"the server never answers the probe", [this] { server.headFails = true; }},
      {"every download is rejected by the signature check", [this] { trust.accept = false; }},
      // The failed launch closes the setup at once; the engine's further attempts are ended by Done.
      {"the full installer cannot be started", [this] { launcher.fail = true; }},
  };
  for (const auto& c : cases) {
    collector.Clear();
    c.fault();
    EXPECT_EQ(Run(true), (Events{"install_name", "stub_start", "install_cancel"})) << c.name;
    server.headFails = false;
    trust.accept = true;
    launcher.fail = false;
  }
}

TEST(SetupOutcome, OnlyTheFirstCloseReports) {
  stub::TSetupOutcome outcome;
  EXPECT_FALSE(outcome.Reported());
  EXPECT_TRUE(outcome.OnClose(stub::isFinished));
  EXPECT_TRUE(outcome.Reported());
  EXPECT_FALSE(outcome.OnClose(stub::isFinished));
  EXPECT_FALSE(outcome.OnClose(stub::isStopped));
}

}  // namespace
