// The installer engine on in-memory files, a scripted download server and a fake full installer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "Stub/Frame/ProgressMessageQueue.h"
#include "Stub/uGlobals.h"
#include "Stub/uInstaller.h"
#include "fakes/FakeClock.h"
#include "fakes/InstallerFakes.h"
#include "fakes/RefusingThreads.h"

namespace {

using stub::TWMInstallMessage;
using ::testing::ElementsAre;

constexpr uintptr_t kMainWindow = 0x4242;
const std::u16string kTemp = u"C:\\Temp\\";
const std::u16string kSetup = kTemp + u"setup.exe";
// A Last-Modified with an odd number of seconds.
const double kModified = 45000.0 + 13.0 / 86400.0;

// The fake clock, with its calls counted among the fakes' calls.
class CountingClock : public fakes::FakeClock {
 public:
  uint32_t TickCount() override {
    fakes::Count();
    return FakeClock::TickCount();
  }
  void Sleep(uint32_t milliseconds) override {
    fakes::Count();
    FakeClock::Sleep(milliseconds);
  }
};

// The UI thread's wait in Done: counts its steps and lets the clock move on.
class CountingUiWait : public platform::IUiWait {
 public:
  explicit CountingUiWait(fakes::FakeClock& clock) : clock_(clock) {}
  std::atomic<int> waits{0};
  void Wait(uint32_t milliseconds) override {
    ++waits;
    clock_.Advance(milliseconds);
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }

 private:
  fakes::FakeClock& clock_;
};

std::string Content(size_t size) {
  std::string content(size, '\0');
  for (size_t i = 0; i < size; ++i) content[i] = static_cast<char>('a' + i % 26);
  return content;
}

class InstallerEngineTest : public ::testing::Test {
 protected:
  InstallerEngineTest() {
    stub::MainWindowHandle = kMainWindow;
    server.content = Content(10000);
    server.lastModified = kModified;
    launcher.files = &files;
    launcher.setupFile = kSetup;
    platform.http = &server;
    platform.transport = &server;
    platform.files = &files;
    platform.trust = &trust;
    platform.launcher = &launcher;
    platform.windows = &windows;
    platform.clock = &clock;
    platform.uiWait = &uiWait;
    platform.random = &random;
    stub::InstallerConfig config{kSetup, u"http://download/setup.exe", [] {
                                   stub::FullInstallerOptions options;
                                   options.buildType = u"default";
                                   return options;
                                 }};
    engine = std::make_unique<stub::TInstallerEngine>(platform, std::move(config));
    engine->SetOnInstallMessage([this](const TWMInstallMessage& message) {
      fakes::Count();
      std::lock_guard<std::mutex> guard(lock);
      notifications.push_back(message);
      if (onNotify) onNotify(message);
    });
  }
  ~InstallerEngineTest() override {
    launcher.running.Open();
    server.headGate.Open();
    server.readGate.Open();
    server.stallGate.Open();
    if (uiThreadCreated.load()) uiThread.join();
    engine.reset();
    stub::MainWindowHandle = 0;
  }

  // Runs the engine to the end of its worker.
  void RunToEnd() {
    ASSERT_TRUE(engine->Start());
    engine->WaitForWorker();
  }
  // Calls Done on a thread of its own, standing for the UI thread, and returns once Done has begun to
  // wait for the worker (or has returned). May be called from inside a fake, on the worker.
  void DoneFromUiThread() {
    if (doneCalled.exchange(true)) return;
    uiThread = std::thread([this] {
      engine->Done();
      callsAtDone = fakes::Calls().load();
      doneReturned = true;
    });
    uiThreadCreated = true;
    while (uiWait.waits.load() == 0 && !doneReturned.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Lets every blocked fake go on and the worker end; the calls into the fakes after Done returned.
  int CallsAfterDone() {
    while (!uiThreadCreated.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    uiThread.join();
    uiThreadCreated = false;
    launcher.running.Open();
    server.headGate.Open();
    server.readGate.Open();
    server.stallGate.Open();
    engine->WaitForWorker();
    return fakes::Calls().load() - callsAtDone;
  }
  std::vector<uint32_t> Sent() {
    std::vector<uint32_t> sent;
    for (const auto& m : windows.All())
      if (!m.posted) sent.push_back(m.message);
    return sent;
  }
  int Posted(uint32_t message) {
    int count = 0;
    for (const auto& m : windows.All()) count += m.posted && m.message == message && m.window == kMainWindow;
    return count;
  }
  std::vector<int> Actions() {
    std::lock_guard<std::mutex> guard(lock);
    std::vector<int> actions;
    for (const auto& n : notifications)
      if (actions.empty() || actions.back() != n.Action) actions.push_back(n.Action);
    return actions;
  }

  fakes::FakeDownloadServer server;
  fakes::MemoryFileSystem files;
  fakes::FakeTrust trust;
  fakes::FakeLauncher launcher;
  fakes::RecordingWindows windows;
  CountingClock clock;
  CountingUiWait uiWait{clock};
  fakes::ScriptedRandom random;
  stub::InstallerPlatform platform;
  std::unique_ptr<stub::TInstallerEngine> engine;
  std::mutex lock;
  std::vector<TWMInstallMessage> notifications;
  std::function<void(const TWMInstallMessage&)> onNotify;
  std::thread uiThread;
  std::atomic<bool> doneCalled{false};
  std::atomic<bool> uiThreadCreated{false};
  std::atomic<bool> doneReturned{false};
  std::atomic<int> callsAtDone{0};
};

TEST_F(InstallerEngineTest, FreshRunDownloadsChecksLaunchesAndClosesTheSetup) {
  RunToEnd();
  EXPECT_EQ(engine->State(), stub::isFinished);
  EXPECT_THAT(server.gets, ElementsAre(0u));
  ASSERT_EQ(trust.checked.size(), 1u);
  EXPECT_EQ(trust.checked[0], server.content);
  // Held against changes from the check until the process started; removed afterwards.
  EXPECT_THAT(launcher.heldAtLaunch, ElementsAre(true));
  EXPECT_FALSE(files.Has(kSetup));
  EXPECT_TRUE(engine->InstallerRunning());
  EXPECT_THAT(Actions(), ElementsAre(stub::iatPrepareDownload, stub::iatDownloading, stub::iatDoneDownload,
                                     stub::iatPrepareInstall));
  // Each whole percentage once, rising to 100.
  std::vector<int> percents;
  for (const auto& n : notifications)
    if (n.Action == stub::iatDownloading) percents.push_back(n.Percent);
  ASSERT_FALSE(percents.empty());
  for (size_t i = 1; i < percents.size(); ++i) EXPECT_GT(percents[i], percents[i - 1]);
  EXPECT_EQ(percents.back(), 100);
  EXPECT_EQ(Posted(stub::CM_INSTALLMESSAGE), static_cast<int>(notifications.size()));
  EXPECT_EQ(Posted(stub::kWmClose), 1);
  EXPECT_THAT(Sent(), ElementsAre(stub::kWmClose));
  ASSERT_EQ(launcher.commandLines.size(), 1u);
  EXPECT_EQ(launcher.commandLines[0].rfind(u"\"" + kSetup + u"\" /Execute", 0), 0u);
  EXPECT_NE(launcher.commandLines[0].find(u"/StubParam:\"" + launcher.eventNames[0] + u"\""), std::u16string::npos);
}

// The progress page's handler: the worker's notifications reach the page's queue in order, each
// with the state it was made in, and the page reads the run from them on its own thread.
TEST_F(InstallerEngineTest, TheProgressPageReceivesTheRunInOrderThroughItsQueue) {
  std::atomic<int> wakes{0};
  auto queue = std::make_shared<stub::frame::TInstallMessageQueue>([&wakes] {
    ++wakes;
    return true;
  });
  engine->SetOnInstallMessage(stub::frame::MakeQueuedStatusHandler(queue, [this] { return engine->State(); }));
  RunToEnd();
  const std::vector<stub::frame::TInstallMessageRecord> records = queue->TakeAll();
  ASSERT_GE(records.size(), 4u);
  EXPECT_GE(wakes.load(), 1);
  EXPECT_EQ(records.front().message.Action, stub::iatPrepareDownload);
  EXPECT_EQ(records.back().message.Action, stub::iatPrepareInstall);
  EXPECT_EQ(records.back().installerState, stub::isInstalling);
  stub::frame::TProgressPageState page;
  int lastPercent = -1;
  for (const auto& record : records) {
    EXPECT_NE(record.installerState, stub::isStopRequested);
    page.InstallMessage(record, [](std::u16string_view key) { return std::u16string(key) + u" (%s)"; });
    if (record.message.Action == stub::iatDownloading) {
      EXPECT_GT(page.Progress(), lastPercent);
      lastPercent = page.Progress();
    }
  }
  EXPECT_EQ(page.StatusCaption(), u"MSG_PROGRESS_STATUS_INSTALL_INIT");
  EXPECT_FALSE(page.CancelEnabled());

  // The page goes: its queue closes, and a report that still arrives changes nothing.
  queue->Close();
  const int wakesBefore = wakes.load();
  const uint8_t report[] = {stub::iatInstall, 50, 0, 0, 0, 0};
  EXPECT_TRUE(engine->WMCopyDataProc(stub::COPYDATA_INSTALL_STATUS, sizeof report, report));
  EXPECT_EQ(wakes.load(), wakesBefore);
  EXPECT_EQ(queue->Pending(), 0u);
}

TEST_F(InstallerEngineTest, InstallMessageCarriesActionAndPercent) {
  RunToEnd();
  bool sawDone = false;
  for (const auto& m : windows.All())
    if (m.posted && m.message == stub::CM_INSTALLMESSAGE && m.wParam == (stub::iatDoneDownload | 100u << 8))
      sawDone = true;
  EXPECT_TRUE(sawDone);
}

TEST_F(InstallerEngineTest, SilentRunWithoutHandlerPostsNoProgress) {
  engine->SetOnInstallMessage(nullptr);
  RunToEnd();
  EXPECT_EQ(engine->State(), stub::isFinished);
  EXPECT_EQ(Posted(stub::CM_INSTALLMESSAGE), 0);
}

TEST_F(InstallerEngineTest, StartIsRefusedWhileARunIsActiveAndStopOnlyPausesADownload) {
  server.headGate.Close();
  launcher.running.Close();
  ASSERT_TRUE(engine->Start());
  server.headGate.AwaitWaiter();
  EXPECT_EQ(engine->State(), stub::isDownloading);
  EXPECT_FALSE(engine->Start());
  engine->Stop();
  EXPECT_EQ(engine->State(), stub::isStopRequested);
  EXPECT_FALSE(engine->Start());
  server.headGate.Open();
  engine->WaitForWorker();
  // Paused during the probe: no download, nothing sent, state 3.
  EXPECT_EQ(engine->State(), stub::isStopped);
  EXPECT_TRUE(Sent().empty());
  engine->Stop();
  EXPECT_EQ(engine->State(), stub::isStopped);

  ASSERT_TRUE(engine->Start());
  launcher.running.AwaitWaiter();
  EXPECT_EQ(engine->State(), stub::isInstalling);
  engine->Stop();
  EXPECT_EQ(engine->State(), stub::isInstalling);
  EXPECT_FALSE(engine->Start());
  launcher.running.Open();
  engine->WaitForWorker();
  EXPECT_EQ(engine->State(), stub::isFinished);
  EXPECT_FALSE(engine->Start());
}

TEST_F(InstallerEngineTest, AStartWithoutAThreadIsRefusedAndLeavesTheEngineAsItWas) {
  fakes::RefusingThreads refusing;
  platform.threads = &refusing;
  stub::TInstallerEngine noThreads(platform, {kSetup, u"http://download/setup.exe", {}});
  EXPECT_FALSE(noThreads.Start());
  EXPECT_EQ(noThreads.State(), stub::isIdle);
  noThreads.WaitForWorker();  // no worker is counted
  EXPECT_FALSE(noThreads.Start());
  EXPECT_EQ(noThreads.State(), stub::isIdle);
  EXPECT_EQ(server.heads, 0);
}

TEST_F(InstallerEngineTest, StopBeforeAnyStartChangesNothing) {
  engine->Stop();
  engine->Done();
  EXPECT_EQ(engine->State(), stub::isIdle);
}

TEST_F(InstallerEngineTest, PauseKeepsThePartialFileAndResumeFetchesOnlyTheRest) {
  onNotify = [this](const TWMInstallMessage& message) {
    if (message.Action == stub::iatDownloading && message.Percent >= 30) engine->Stop();
  };
  RunToEnd();
  EXPECT_EQ(engine->State(), stub::isStopped);
  EXPECT_TRUE(Sent().empty());
  const std::string partial = files.Data(kSetup);
  ASSERT_GT(partial.size(), 0u);
  ASSERT_LT(partial.size(), server.content.size());
  EXPECT_EQ(partial, server.content.substr(0, partial.size()));
  EXPECT_TRUE(launcher.commandLines.empty());

  onNotify = nullptr;
  RunToEnd();
  EXPECT_EQ(engine->State(), stub::isFinished);
  EXPECT_THAT(server.gets, ElementsAre(0u, static_cast<uint32_t>(partial.size())));
  ASSERT_EQ(trust.checked.size(), 1u);
  EXPECT_EQ(trust.checked[0], server.content);
}

TEST_F(InstallerEngineTest, DoneWhileDownloadingPausesAndWaits) {
  server.headGate.Close();
  ASSERT_TRUE(engine->Start());
  server.headGate.AwaitWaiter();
  std::thread release([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    server.headGate.Open();
  });
  engine->Done();
  release.join();
  EXPECT_EQ(engine->State(), stub::isStopped);
}

TEST_F(InstallerEngineTest, FiveFailedAttemptsSixtySecondsApartCloseTheSetup) {
  server.headFails = true;
  RunToEnd();
  EXPECT_EQ(server.heads, 5);
  EXPECT_EQ(engine->State(), stub::isStopped);
  EXPECT_GE(clock.TickCount(), 4u * 60000u);
  EXPECT_LT(clock.TickCount(), 5u * 60000u);
  EXPECT_THAT(Sent(), ElementsAre(stub::kWmQueryEndSession, stub::kWmClose));
  // A failed probe still removes a leftover file.
  EXPECT_FALSE(files.Has(kSetup));
}

TEST_F(InstallerEngineTest, ARejectedFileIsDeletedAndEveryAttemptStartsOver) {
  trust.accept = false;
  RunToEnd();
  EXPECT_THAT(server.gets, ElementsAre(0u, 0u, 0u, 0u, 0u));
  EXPECT_TRUE(launcher.commandLines.empty());
  EXPECT_FALSE(files.Has(kSetup));
  EXPECT_THAT(Sent(), ElementsAre(stub::kWmQueryEndSession, stub::kWmClose));
}

TEST_F(InstallerEngineTest, AFailedLaunchStillClosesTheSetup) {
  launcher.fail = true;
  RunToEnd();
  EXPECT_GE(Posted(stub::kWmClose), 1);
  EXPECT_NE(engine->State(), stub::isFinished);
  EXPECT_FALSE(files.Has(kSetup));
}

// The event's name tells another process how to release the stub's wait: its random half comes
// from the system's source, and a name whose object exists already is not used.
TEST_F(InstallerEngineTest, TheEventNameIsRandomAndFresh) {
  clock.Advance(0xABC);
  const uint32_t tick = clock.TickCount();
  random.values = {0x00123456, 0xFFFFFFFF};
  launcher.takenNames = {stub::MakeInstallerEventName(tick, 0x123456)};
  RunToEnd();
  EXPECT_THAT(launcher.triedNames, ElementsAre(stub::MakeInstallerEventName(tick, 0x123456),
                                               stub::MakeInstallerEventName(tick, 0xFFFFFFFF % 0xFFFFFF)));
  ASSERT_THAT(launcher.eventNames, ElementsAre(launcher.triedNames[1]));
  EXPECT_NE(launcher.commandLines[0].find(u"/StubParam:\"" + launcher.triedNames[1] + u"\""), std::u16string::npos);
  EXPECT_EQ(engine->State(), stub::isFinished);
}

TEST_F(InstallerEngineTest, NoFreshEventNoLaunch) {
  for (const bool randomFails : {true, false}) {
    random.fail = randomFails;
    launcher.everyNameTaken = !randomFails;
    RunToEnd();
    EXPECT_TRUE(launcher.commandLines.empty());
    EXPECT_NE(engine->State(), stub::isFinished);
    EXPECT_GE(Posted(stub::kWmClose), 1);
  }
}

TEST_F(InstallerEngineTest, ACompleteFileFromAPausedRunAnswers416AndNeedsNoBytes) {
  files.Put(kSetup, server.content, kModified);
  RunToEnd();
  EXPECT_THAT(server.gets, ElementsAre(static_cast<uint32_t>(server.content.size())));
  EXPECT_EQ(engine->State(), stub::isFinished);
  std::lock_guard<std::mutex> guard(lock);
  bool done = false;
  for (const auto& n : notifications) {
    EXPECT_NE(n.Action, stub::iatDownloading);
    done = done || (n.Action == stub::iatDoneDownload && n.Percent == 100);
  }
  EXPECT_TRUE(done);
}

// Whether a partial file is resumed, by the difference of its time from the server's Last-Modified.
TEST_F(InstallerEngineTest, APartialFileResumesOnlyWhileTheServerCopyIsUnchanged) {
  const struct {
    double fileTime;
    uint32_t expectedFrom;
  } cases[] = {
      {kModified, 4000},                        // unchanged, odd seconds included
      {kModified + 0.3 / 86400.0, 4000},        // the same second, kept at a finer precision
      {kModified + 1.0 / 86400.0, 0},           // one second later: changed
      {kModified - 2.0 / 86400.0, 0},           // two seconds earlier: changed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileTime);
    server.gets.clear();
    trust.checked.clear();
    files.Put(kSetup, server.content.substr(0, 4000), c.fileTime);
    engine = std::make_unique<stub::TInstallerEngine>(platform, stub::InstallerConfig{kSetup, u"u", nullptr});
    RunToEnd();
    EXPECT_THAT(server.gets, ElementsAre(c.expectedFrom));
    ASSERT_EQ(trust.checked.size(), 1u);
    EXPECT_EQ(trust.checked[0], server.content);
  }
}

TEST_F(InstallerEngineTest, AStaleFileThatCannotBeDeletedMovesTheDownloadToAFreshName) {
  files.Put(kSetup, "old", kModified - 1, /*undeletable=*/true);
  files.Put(kTemp + u"(1)setup.exe", "other", kModified, /*undeletable=*/true);
  launcher.setupFile = kTemp + u"(2)setup.exe";
  RunToEnd();
  EXPECT_EQ(engine->State(), stub::isFinished);
  EXPECT_EQ(engine->SetupTempFile(), kTemp + u"(2)setup.exe");
  EXPECT_EQ(files.Data(kSetup), "old");
  EXPECT_FALSE(files.Has(kTemp + u"(2)setup.exe"));
  ASSERT_EQ(launcher.commandLines.size(), 1u);
  EXPECT_EQ(launcher.commandLines[0].rfind(u"\"C:\\Temp\\(2)setup.exe\"", 0), 0u);
  EXPECT_THAT(launcher.heldAtLaunch, ElementsAre(true));
}

TEST_F(InstallerEngineTest, ACutConnectionFailsTheAttemptAndTheNextStartsOver) {
  server.cutsLeft = 1;
  server.cutAfter = 3000;
  RunToEnd();
  EXPECT_EQ(engine->State(), stub::isFinished);
  EXPECT_THAT(server.gets, ElementsAre(0u, 0u));
  EXPECT_GE(clock.TickCount(), 60000u);
  ASSERT_EQ(trust.checked.size(), 1u);
  EXPECT_EQ(trust.checked[0], server.content);
}

TEST_F(InstallerEngineTest, ARangeAnsweredWithTheWholeFileRestartsTheFileFromZero) {
  files.Put(kSetup, server.content.substr(0, 4000), kModified);
  server.ignoreRange = true;
  RunToEnd();
  EXPECT_EQ(engine->State(), stub::isFinished);
  EXPECT_THAT(server.gets, ElementsAre(4000u));
  ASSERT_EQ(trust.checked.size(), 1u);
  EXPECT_EQ(trust.checked[0], server.content);
}

TEST_F(InstallerEngineTest, AGrowingFileKeepsTheServersTimeSoThatAKilledRunIsResumed) {
  // The worker stands still in the middle of the download, as a killed process would leave it.
  server.pauseAfter = 4096;
  server.readGate.Close();
  ASSERT_TRUE(engine->Start());
  server.readGate.AwaitWaiter();
  EXPECT_EQ(files.Data(kSetup), server.content.substr(0, 4096));
  double time = 0;
  ASSERT_TRUE(files.LastWriteTime(kSetup, time));
  EXPECT_EQ(time, kModified);
  server.readGate.Open();
  engine->WaitForWorker();
  EXPECT_EQ(engine->State(), stub::isFinished);
}

TEST_F(InstallerEngineTest, AResumeSendsIfRangeWithTheProbedDate) {
  files.Put(kSetup, server.content.substr(0, 4000), kModified);
  RunToEnd();
  EXPECT_THAT(server.gets, ElementsAre(4000u));
  EXPECT_THAT(server.ifRanges, ElementsAre(stub::FormatHttpDate(kModified)));
  ASSERT_EQ(trust.checked.size(), 1u);
  EXPECT_EQ(trust.checked[0], server.content);
}

TEST_F(InstallerEngineTest, ACopyChangedAfterTheProbeIsDownloadedWholeNotSpliced) {
  files.Put(kSetup, server.content.substr(0, 4000), kModified);
  const std::string changed = Content(12000).substr(7, 11000);
  server.changedContent = changed;
  server.changedLastModified = kModified + 1;
  RunToEnd();
  EXPECT_EQ(engine->State(), stub::isFinished);
  EXPECT_THAT(server.gets, ElementsAre(4000u));
  ASSERT_EQ(trust.checked.size(), 1u);
  EXPECT_EQ(trust.checked[0], changed);
}

// A 206 is taken only as the rest of the file from the offset asked for; otherwise the attempt fails,
// the file is deleted, and the next attempt (whose answer is right here) starts from 0.
TEST_F(InstallerEngineTest, ARangedAnswerFromAnotherOffsetFailsTheAttemptAndTheNextStartsOver) {
  const std::string size = std::to_string(server.content.size());
  const std::string wrong[] = {
      "-",                                   // none
      "bytes 0-5999/" + size,                // from the start
      "bytes 3000-8999/" + size,             // an earlier offset
      "bytes 4000-9999/20000",               // a part of a larger file
      "bytes */" + size,                     // unsatisfied form on a 206
      "items 4000-9999/" + size,             // another unit
  };
  for (const auto& contentRange : wrong) {
    SCOPED_TRACE(contentRange);
    server.gets.clear();
    trust.checked.clear();
    files.Put(kSetup, server.content.substr(0, 4000), kModified);
    server.contentRange = contentRange;
    engine = std::make_unique<stub::TInstallerEngine>(platform, stub::InstallerConfig{kSetup, u"u", nullptr});
    RunToEnd();
    EXPECT_THAT(server.gets, ElementsAre(4000u, 0u));
    ASSERT_EQ(trust.checked.size(), 1u);
    EXPECT_EQ(trust.checked[0], server.content);
  }
}

TEST_F(InstallerEngineTest, ANotSatisfiableAnswerMeansCompleteOnlyForTheServersSize) {
  files.Put(kSetup, server.content + "extra", kModified);
  RunToEnd();
  // 416 with "bytes */10000" for a file of 10005 bytes: not complete; the file is fetched again.
  EXPECT_THAT(server.gets, ElementsAre(10005u, 0u));
  ASSERT_EQ(trust.checked.size(), 1u);
  EXPECT_EQ(trust.checked[0], server.content);
}

TEST_F(InstallerEngineTest, TheDownloadFolderIsMadeProtectedBeforeTheFirstWrite) {
  RunToEnd();
  EXPECT_EQ(engine->State(), stub::isFinished);
  ASSERT_GE(files.folderCalls.size(), 4u);
  EXPECT_THAT(std::vector<std::string>(files.folderCalls.begin(), files.folderCalls.begin() + 4),
              ElementsAre("check C:\\Temp", "create C:\\Temp", "check C:\\Temp", "open C:\\Temp\\setup.exe"));
}

TEST_F(InstallerEngineTest, AnUnprotectedFolderIsReplacedAndNothingInItIsUsed) {
  files.folders[u"C:\\Temp"] = platform::FolderState::Unprotected;
  files.Put(kSetup, server.content.substr(0, 4000), kModified);
  files.Put(kTemp + u"version.dll", "planted", kModified);
  RunToEnd();
  EXPECT_EQ(engine->State(), stub::isFinished);
  EXPECT_THAT(server.gets, ElementsAre(0u));
  EXPECT_FALSE(files.Has(kTemp + u"version.dll"));
  EXPECT_EQ(files.folders[u"C:\\Temp"], platform::FolderState::Protected);
}

TEST_F(InstallerEngineTest, AnUnprotectedFolderThatStaysMovesTheDownloadToAFreshFolder) {
  files.folders[u"C:\\Temp"] = platform::FolderState::Unprotected;
  files.unremovableFolders = {u"C:\\Temp"};
  files.Put(kSetup, server.content.substr(0, 4000), kModified);
  launcher.setupFile = u"C:\\Temp(1)\\setup.exe";
  RunToEnd();
  EXPECT_EQ(engine->State(), stub::isFinished);
  EXPECT_EQ(engine->SetupTempFile(), u"C:\\Temp(1)\\setup.exe");
  EXPECT_THAT(server.gets, ElementsAre(0u));
  ASSERT_EQ(launcher.commandLines.size(), 1u);
  EXPECT_EQ(launcher.commandLines[0].rfind(u"\"C:\\Temp(1)\\setup.exe\"", 0), 0u);
  EXPECT_THAT(launcher.heldAtLaunch, ElementsAre(true));
}

TEST_F(InstallerEngineTest, WithoutAnyProtectedFolderNothingIsWritten) {
  for (const auto* folder : {u"C:\\Temp", u"C:\\Temp(1)", u"C:\\Temp(2)", u"C:\\Temp(3)", u"C:\\Temp(4)",
                             u"C:\\Temp(5)", u"C:\\Temp(6)", u"C:\\Temp(7)", u"C:\\Temp(8)", u"C:\\Temp(9)"}) {
    files.folders[folder] = platform::FolderState::Unprotected;
    files.unremovableFolders.push_back(folder);
  }
  RunToEnd();
  EXPECT_EQ(engine->State(), stub::isStopped);
  EXPECT_TRUE(server.gets.empty());
  for (const auto& call : files.folderCalls) EXPECT_NE(call.rfind("open ", 0), 0u) << call;
}

TEST_F(InstallerEngineTest, AnUnexpectedStatusFailsTheAttempt) {
  server.status = 500;
  RunToEnd();
  EXPECT_EQ(server.gets.size(), 5u);
  EXPECT_TRUE(trust.checked.empty());
  EXPECT_EQ(engine->State(), stub::isStopped);
}

TEST_F(InstallerEngineTest, DownloadSecondsRoundsTiesToEven) {
  // Every read of the server takes 0.5 s on the clock: 20 reads of 512 bytes = 10 s.
  onNotify = nullptr;
  server.content = Content(5 * 512);
  struct Ticking : platform::IDownloadTransport {
    fakes::FakeDownloadServer* inner;
    fakes::FakeClock* clock;
    uint32_t step;
    struct Conn : platform::IDownloadConnection {
      std::unique_ptr<platform::IDownloadConnection> c;
      fakes::FakeClock* clock;
      uint32_t step;
      uint32_t Status() const override { return c->Status(); }
      bool ContentLength(uint32_t& l) const override { return c->ContentLength(l); }
      bool ContentRange(std::string& v) const override { return c->ContentRange(v); }
      bool Read(uint8_t* b, uint32_t s, uint32_t& r) override {
        clock->Advance(step);
        return c->Read(b, s, r);
      }
    };
    std::unique_ptr<platform::IDownloadConnection> Open(const std::u16string& u, uint32_t f,
                                                        const std::string& ifRange) override {
      auto conn = std::make_unique<Conn>();
      conn->c = inner->Open(u, f, ifRange);
      conn->clock = clock;
      conn->step = step;
      return conn;
    }
  };
  const struct {
    uint32_t stepMs;
    int32_t seconds;
  } cases[] = {{500, 2}, {700, 4}, {300, 2}, {100, 0}};  // 2.5 -> 2, 3.5 -> 4, 1.5 -> 2, 0.5 -> 0
  for (const auto& c : cases) {
    Ticking ticking;
    ticking.inner = &server;
    ticking.clock = &clock;
    ticking.step = c.stepMs;
    platform.transport = &ticking;
    engine = std::make_unique<stub::TInstallerEngine>(platform, stub::InstallerConfig{kSetup, u"u", nullptr});
    RunToEnd();
    EXPECT_EQ(engine->DownloadSeconds(), c.seconds) << c.stepMs;
    EXPECT_NE(launcher.commandLines.back().find(u"dt=" + std::u16string(1, u'0' + c.seconds) + u"&"),
              std::u16string::npos);
    engine.reset();
  }
}

// Done ends the engine's use: whatever the worker was doing, it has stopped calling anything (the
// services, the window, the status handler) by the time Done returns.
TEST_F(InstallerEngineTest, DoneWhileAReadStallsEndsTheReadAndKeepsThePartialFile) {
  server.stallAfter = 3000;
  server.stallGate.Close();
  ASSERT_TRUE(engine->Start());
  server.stallGate.AwaitWaiter();
  DoneFromUiThread();
  EXPECT_EQ(CallsAfterDone(), 0);
  EXPECT_EQ(engine->State(), stub::isStopped);
  EXPECT_EQ(files.Data(kSetup), server.content.substr(0, 3072));
  EXPECT_TRUE(launcher.commandLines.empty());
  EXPECT_TRUE(Sent().empty());
}

// A pause ends a read that waits for data at once; the next run resumes after what was written.
TEST_F(InstallerEngineTest, AStopEndsAReadThatWaitsForDataAndTheResumeFetchesTheRest) {
  server.stallAfter = 3000;
  server.stallGate.Close();
  ASSERT_TRUE(engine->Start());
  server.stallGate.AwaitWaiter();
  engine->Stop();
  for (int i = 0; i < 5000 && engine->State() != stub::isStopped; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(engine->State(), stub::isStopped);
  engine->WaitForWorker();
  EXPECT_EQ(files.Data(kSetup), server.content.substr(0, 3072));
  EXPECT_TRUE(launcher.commandLines.empty());

  server.stallAfter = std::string::npos;
  server.stallGate.Open();
  RunToEnd();
  EXPECT_EQ(engine->State(), stub::isFinished);
  EXPECT_THAT(server.gets, ElementsAre(0u, 3072u));
}

TEST_F(InstallerEngineTest, DoneDuringTheTrustCheckPausesAndStartsNothing) {
  trust.onCheck = [this] { DoneFromUiThread(); };
  ASSERT_TRUE(engine->Start());
  EXPECT_EQ(CallsAfterDone(), 0);
  EXPECT_EQ(engine->State(), stub::isStopped);
  EXPECT_TRUE(launcher.commandLines.empty());
  EXPECT_EQ(files.Data(kSetup), server.content);  // kept: the next run needs no byte
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(engine->Start());  // the engine's use has ended
}

// The full installer cannot be paused (state 4): Done ends the stub's wait for it instead.
TEST_F(InstallerEngineTest, DoneDuringTheLaunchEndsTheWaitForTheFullInstaller) {
  launcher.running.Close();
  launcher.onLaunch = [this] { DoneFromUiThread(); };
  ASSERT_TRUE(engine->Start());
  EXPECT_EQ(CallsAfterDone(), 0);
  EXPECT_EQ(launcher.commandLines.size(), 1u);
  EXPECT_NE(engine->State(), stub::isFinished);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Posted(stub::kWmClose), 0);
}

TEST_F(InstallerEngineTest, DoneWhileTheFullInstallerRunsEndsTheWait) {
  launcher.running.Close();
  ASSERT_TRUE(engine->Start());
  launcher.running.AwaitWaiter();
  ASSERT_EQ(engine->State(), stub::isInstalling);
  DoneFromUiThread();
  EXPECT_EQ(CallsAfterDone(), 0);
  EXPECT_EQ(engine->State(), stub::isStopped);
}

// A failed launch closes the setup at once (state 4); the attempts that would follow are not made.
TEST_F(InstallerEngineTest, DoneAfterAFailedLaunchEndsTheAttempts) {
  launcher.fail = true;
  windows.onMessage = [this](const fakes::SentMessage& message) {
    if (message.posted && message.message == stub::kWmClose) DoneFromUiThread();
  };
  ASSERT_TRUE(engine->Start());
  EXPECT_EQ(CallsAfterDone(), 0);
  EXPECT_EQ(launcher.commandLines.size(), 1u);
  EXPECT_EQ(server.heads, 1);
}

// The main window handles the close that a finished installation posts, and so calls Done, before
// the worker has tidied up: the full installer's file is removed all the same.
TEST_F(InstallerEngineTest, DoneOnTheCloseOfAFinishedInstallationStillRemovesTheFile) {
  windows.onMessage = [this](const fakes::SentMessage& message) {
    if (message.posted && message.message == stub::kWmClose) DoneFromUiThread();
  };
  ASSERT_TRUE(engine->Start());
  EXPECT_EQ(CallsAfterDone(), 0);
  EXPECT_EQ(engine->State(), stub::isFinished);
  EXPECT_FALSE(files.Has(kSetup));
}

// The main window ends its loop on the posted close and calls Done while the worker sends its own.
TEST_F(InstallerEngineTest, DoneWhileTheWorkerSendsItsLastCloseWaitsForIt) {
  windows.onMessage = [this](const fakes::SentMessage& message) {
    if (!message.posted && message.message == stub::kWmClose) DoneFromUiThread();
  };
  ASSERT_TRUE(engine->Start());
  EXPECT_EQ(CallsAfterDone(), 0);
  EXPECT_EQ(engine->State(), stub::isFinished);
  EXPECT_THAT(Sent(), ElementsAre(stub::kWmClose));
}

TEST_F(InstallerEngineTest, DoneClearsTheStatusHandler) {
  RunToEnd();
  const size_t before = notifications.size();
  engine->Done();
  const std::vector<uint8_t> report = {stub::iatInstall, 50, 0, 0, 0, 0};
  EXPECT_TRUE(engine->WMCopyDataProc(stub::COPYDATA_INSTALL_STATUS, static_cast<uint32_t>(report.size()), report.data()));
  EXPECT_EQ(notifications.size(), before);
}

// A pause asked for inside the trust check wins over the launch that would follow it; the resumed run
// needs no byte more and installs.
TEST_F(InstallerEngineTest, AStopDuringTheTrustCheckPausesBeforeTheLaunch) {
  bool once = true;
  trust.onCheck = [&] {
    if (std::exchange(once, false)) engine->Stop();
  };
  RunToEnd();
  EXPECT_EQ(engine->State(), stub::isStopped);
  EXPECT_TRUE(launcher.commandLines.empty());
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(files.Data(kSetup), server.content);

  RunToEnd();
  EXPECT_EQ(engine->State(), stub::isFinished);
  EXPECT_THAT(server.gets, ElementsAre(0u, static_cast<uint32_t>(server.content.size())));
  EXPECT_EQ(launcher.commandLines.size(), 1u);
}

TEST_F(InstallerEngineTest, AStopDuringTheProbeOfALaterAttemptIsKept) {
  // The first attempt fails its launch (state 4); the pause arrives while the second one probes.
  launcher.fail = true;
  int probes = 0;
  server.onHead = [&] {
    if (++probes == 2) {
      launcher.fail = false;
      engine->Stop();  // refused: the state is still 4
    }
  };
  windows.onMessage = nullptr;
  RunToEnd();
  EXPECT_EQ(launcher.commandLines.size(), 2u);
  EXPECT_EQ(engine->State(), stub::isFinished);
}

// The language and every other option are read on the thread that starts the run, never on the
// worker, which would race with a language change on the UI thread.
TEST_F(InstallerEngineTest, TheOptionsAreTakenOnTheThreadThatStartsTheRun) {
  std::thread::id optionsThread;
  engine = std::make_unique<stub::TInstallerEngine>(
      platform, stub::InstallerConfig{kSetup, u"u", [&] {
                                        optionsThread = std::this_thread::get_id();
                                        stub::FullInstallerOptions options;
                                        options.language = u"DEU";
                                        return options;
                                      }});
  RunToEnd();
  EXPECT_EQ(optionsThread, std::this_thread::get_id());
  ASSERT_EQ(launcher.commandLines.size(), 1u);
  EXPECT_NE(launcher.commandLines[0].find(u"/Language:\"DEU\""), std::u16string::npos);
}

// The full installer's reports reach the status handler and the main window (for the tray icon).
TEST_F(InstallerEngineTest, StatusReportsAreRelayedToTheHandlerAndTheMainWindow) {
  const auto report = [](uint8_t action, uint8_t percent, const std::u16string& text) {
    std::vector<uint8_t> data{action, percent, static_cast<uint8_t>(text.size() * 2), 0, 0, 0};
    for (const char16_t c : text) {
      data.push_back(static_cast<uint8_t>(c));
      data.push_back(static_cast<uint8_t>(c >> 8));
    }
    return data;
  };
  const auto relay = [this](const std::vector<uint8_t>& data, uintptr_t kind = stub::COPYDATA_INSTALL_STATUS) {
    return engine->WMCopyDataProc(kind, static_cast<uint32_t>(data.size()), data.data());
  };
  EXPECT_TRUE(relay(report(stub::iatInstall, 40, u"files")));
  ASSERT_EQ(notifications.size(), 1u);
  EXPECT_EQ(notifications[0].Action, stub::iatInstall);
  EXPECT_EQ(notifications[0].Percent, 40);
  EXPECT_EQ(notifications[0].Status, u"files");
  ASSERT_EQ(windows.All().size(), 1u);
  EXPECT_EQ(windows.All()[0].message, stub::CM_INSTALLMESSAGE);
  EXPECT_EQ(windows.All()[0].wParam, stub::iatInstall | 40u << 8);

  // Out of range: the percentage is clamped, an unknown action is answered and dropped.
  EXPECT_TRUE(relay(report(stub::iatUninstall, 250, u"")));
  ASSERT_EQ(notifications.size(), 2u);
  EXPECT_EQ(notifications[1].Percent, 100);
  EXPECT_EQ(windows.All().back().wParam, stub::iatUninstall | 100u << 8);
  EXPECT_TRUE(relay(report(9, 10, u"")));
  // A short report is answered and dropped; another kind of message is not the engine's.
  EXPECT_TRUE(relay({stub::iatInstall, 40, 0}));
  EXPECT_FALSE(relay(report(stub::iatInstall, 40, u""), 77288));
  EXPECT_EQ(notifications.size(), 2u);
  EXPECT_EQ(windows.All().size(), 2u);

  // Without a handler (a silent run) nothing is posted.
  engine->SetOnInstallMessage(nullptr);
  EXPECT_TRUE(relay(report(stub::iatInstall, 60, u"")));
  EXPECT_EQ(windows.All().size(), 2u);
}

}  // namespace
