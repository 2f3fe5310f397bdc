// The progress page under Wine with a scripted engine: its first show starts the installation once,
// a refused start ends the process, the engine's notifications from a worker thread reach the
// footer on the UI thread only and in order, and the page unhooks itself before it goes.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "StubUiFixture.h"
#include "Pump.h"
#include "Stub/Frame/ProgressStatus.h"
#include "Stub/uGlobals.h"
#include "Stub/uInstaller.h"
#include "win32/Stub/Frame/ProgressPage.h"

namespace {

using stub::TWMInstallMessage;
using stub::win::TFrameProgress;
using stubui::Text;

// The engine as the page sees it, recording every call.
struct FakeEngine {
  stub::win::TProgressEngine::THandler handler;
  int hooks = 0, unhooks = 0, starts = 0, endProcess = 0, installStarts = 0, runningCleared = 0;
  bool startResult = true;
  int32_t state = stub::isDownloading;

  stub::win::TProgressEngine Link() {
    return {[this](stub::win::TProgressEngine::THandler h) {
              (h ? hooks : unhooks)++;
              handler = std::move(h);
            },
            [this] { return state; },
            [this] { ++runningCleared; },
            [this] {
              ++starts;
              return startResult;
            },
            [this] { ++endProcess; },
            [this] { ++installStarts; }};
  }
};

class ProgressPageTest : public testing::Test {
 protected:
  void SetUp() override {
    stub::DeviceIndex = -1;
    host_ = vcl::win::Create<stubui::HostForm>();
  }
  void TearDown() override {
    page_.reset();
    host_.reset();
    vcltest::PumpPending();
  }

  TFrameProgress& MakePage() {
    page_ = vcl::win::Create<TFrameProgress>(host_->Handle(), engine_.Link());
    page_->SetWidth(549);
    host_->AddControl(page_.get());
    page_->Realign();
    vcltest::PumpPending();
    return *page_;
  }

  stubui::ScopedLocalizer localizer_;
  FakeEngine engine_;
  vcl::win::TControlPtr<stubui::HostForm> host_;
  vcl::win::TControlPtr<TFrameProgress> page_;
};

TEST_F(ProgressPageTest, ContentAboveTheFooterAndTheRotationOnlyWhileThePageShows) {
  TFrameProgress& page = MakePage();
  EXPECT_EQ(page.Content().WindowRect(), (vcl::TRect{0, 0, 549, 198}));
  EXPECT_EQ(page.ProgressFooter().WindowRect(), (vcl::TRect{0, 198, 549, 266}));
  EXPECT_EQ(page.Height(), 266);
  EXPECT_EQ(page.Content().PageCount(), 3u);
  EXPECT_EQ(page.GetStatusText(), u"...");
  EXPECT_FALSE(page.Content().PagesTimer().Enabled());

  page.Show();
  EXPECT_TRUE(page.Content().PagesTimer().Enabled());
  page.Hide();
  EXPECT_FALSE(page.Content().PagesTimer().Enabled());
}

TEST_F(ProgressPageTest, OnlyTheFirstShowStartsTheInstallation) {
  TFrameProgress& page = MakePage();
  EXPECT_EQ(engine_.starts, 0) << "made hidden, nothing starts";
  page.Show();
  EXPECT_EQ(engine_.hooks, 1);
  EXPECT_EQ(engine_.starts, 1);
  EXPECT_EQ(engine_.installStarts, 1);
  EXPECT_EQ(page.GetStatusText(), stub::frame::StatusLineCaption(Text(u"MSG_PROGRESS_STATUS_DOWNLOADING")));
  page.Hide();
  page.Show();
  EXPECT_EQ(engine_.starts, 1);
  EXPECT_EQ(engine_.hooks, 1);
  EXPECT_EQ(engine_.endProcess, 0);
}

TEST_F(ProgressPageTest, ARefusedStartEndsTheProcessWithoutTheStartEvent) {
  engine_.startResult = false;
  MakePage().Show();
  EXPECT_EQ(engine_.endProcess, 1);
  EXPECT_EQ(engine_.installStarts, 0);
}

struct WorkerArgs {
  stub::win::TProgressEngine::THandler handler;
  std::vector<TWMInstallMessage> messages;
};

DWORD WINAPI NotifyFromWorker(void* param) {
  auto* args = static_cast<WorkerArgs*>(param);
  for (const auto& message : args->messages) args->handler(message);
  return 0;
}

// The engine's worker: notifies from a thread of its own and ends.
void NotifyOnWorker(const stub::win::TProgressEngine::THandler& handler, std::vector<TWMInstallMessage> messages) {
  WorkerArgs args{handler, std::move(messages)};
  HANDLE thread = CreateThread(nullptr, 0, NotifyFromWorker, &args, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  WaitForSingleObject(thread, 5000);
  CloseHandle(thread);
}

TEST_F(ProgressPageTest, WorkerNotificationsReachTheFooterOnTheUiThreadInOrder) {
  TFrameProgress& page = MakePage();
  page.Show();
  ASSERT_TRUE(engine_.handler);
  auto& footer = page.ProgressFooter();

  std::vector<TWMInstallMessage> download;
  for (uint8_t percent : {10, 30, 57}) download.push_back({stub::iatDownloading, percent, u""});
  NotifyOnWorker(engine_.handler, download);
  EXPECT_EQ(page.GetProgress(), 0) << "nothing is touched on the worker";
  vcltest::PumpUntil([&] { return page.GetProgress() == 57; }, 2000);
  EXPECT_EQ(page.GetProgress(), 57);
  EXPECT_EQ(page.GetStatusText(), u"Loading program files...");
  EXPECT_TRUE(footer.CancelButton().Enabled());

  // Paused: the line says so and the bar stays.
  engine_.state = stub::isStopped;
  NotifyOnWorker(engine_.handler, {{stub::iatDownloading, 80, u""}});
  vcltest::PumpPending();
  EXPECT_EQ(page.GetProgress(), 57);
  EXPECT_EQ(page.GetStatusText(), stub::frame::StatusLineCaption(Text(u"MSG_PROGRESS_STATUS_PAUSED")));

  // The full installer reports on the UI thread: its status alone with a full bar, and cancelling
  // is over; its end clears InstallerRunning.
  engine_.state = stub::isInstalling;
  engine_.handler({stub::iatInstall, 20, u"Copying driver files (2 of 7)\n\rInstalling... (20%)"});
  page.ApplyPendingMessages();
  EXPECT_EQ(page.GetProgress(), 100);
  EXPECT_EQ(page.GetStatusText(), u"Copying driver files (2 of 7)");
  EXPECT_FALSE(footer.CancelButton().Enabled());
  engine_.handler({stub::iatDoneInstall, 100, u""});
  page.ApplyPendingMessages();
  EXPECT_EQ(engine_.runningCleared, 1);
  EXPECT_EQ(page.GetStatusText(), Text(u"MSG_PROGRESS_STATUS_FINALIZING"));
}

TEST_F(ProgressPageTest, ThePageUnhooksBeforeItGoesAndALateNotificationIsHarmless) {
  MakePage().Show();
  const stub::win::TProgressEngine::THandler late = engine_.handler;
  late({stub::iatDownloading, 40, u""});  // under way as the page goes
  page_.reset();
  EXPECT_EQ(engine_.unhooks, 1);
  EXPECT_FALSE(engine_.handler);
  late({stub::iatDownloading, 60, u""});
  vcltest::PumpPending();
}

}  // namespace
