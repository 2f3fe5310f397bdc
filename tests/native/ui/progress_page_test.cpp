/*
 * Checks the progress page logic that runs without a window. StatusLineCaption shortens a status
 * text for its line. TProgressPageState turns each install record into the caption, the bar
 * position, the cancel button's state and a TInstallMessageEffect for the page to apply.
 * StartInstallation drives the engine through IProgressInstallation on the first show, and
 * LayoutProgressFooter places the footer controls. TInstallMessageQueue carries records from the
 * engine's thread to the page with coalesced wake-ups.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Stub/Frame/ProgressMessageQueue.h"
#include "Stub/Frame/ProgressPageLayout.h"
#include "Stub/Frame/ProgressStatus.h"
#include "Stub/uInstaller.h"

using namespace stub;
using namespace stub::frame;

namespace {

// The English table's status texts, as the localizer gives them ("/r/n" already turned into CR LF).
std::u16string EnglishText(std::u16string_view key) {
  // An unknown key comes back as itself, so a missing text shows up as its key in a failed
  // expectation.
  static const std::map<std::u16string_view, std::u16string> texts = {
      {kStatusDownloadingKey, u"Loading program files... (%s)"},
      {kStatusInstallingKey, u"Installing the application... (%s)"},
      {kStatusInstallInitKey, u"Starting installation... (%s)"},
      {kStatusUninstallingPrevKey, u"Removing previous version... (%s)"},
      {kStatusFinalizingKey, u"Finalizing the installation..."},
      {kStatusPausedKey, u"Gearwise installation paused...\r\n\r\nResume installation and in only a few seconds."},
  };
  const auto it = texts.find(key);
  return it == texts.end() ? std::u16string(key) : it->second;
}

// A record pairs the message (action, percent and an optional status from the full installer) with
// the installer state seen when it was sent.
TInstallMessageRecord Record(TInstallActionType action, uint8_t percent, int32_t state, std::u16string status = {}) {
  return {{action, percent, std::move(status)}, state};
}

}  // namespace

TEST(ProgressStatus, StatusLineIsCutAtTheLineBreakOrElseTheParenthesis) {
  const struct {
    std::u16string text, caption;
  } cases[] = {
      {u"Loading program files... (57%)", u"Loading program files..."},
      {u"Gearwise installation paused...\r\n\r\nResume now (it is quick).", u"Gearwise installation paused..."},
      // The full installer's own status stands before the break and keeps its parentheses.
      {u"Copying files (2 of 9)\n\rInstalling the application... (100%)", u"Copying files (2 of 9)"},
      {u" \tFinalizing the installation... \t", u"Finalizing the installation..."},
      {u"(57%)", u""},
      {u"", u""},
  };
  // A CR or LF cuts first, so parentheses before it stay. Without one, the text is cut at the
  // parenthesis and trimmed of blanks and tabs, so "(57%)" alone gives an empty caption.
  for (const auto& c : cases) EXPECT_EQ(StatusLineCaption(c.text), c.caption);
}

// One installation as the page sees it, record by record: the line, the bar, the cancel button.
TEST(ProgressStatus, InstallMessagesDriveTheLineTheBarAndTheCancelButton) {
  const struct {
    TInstallMessageRecord record;
    std::u16string caption;
    int32_t progress;
    bool cancelEnabled;
    bool clearsInstallerRunning;
  } steps[] = {
      {Record(iatPrepareDownload, 0, isDownloading), u"Loading program files...", 0, true, false},
      {Record(iatDownloading, 57, isDownloading), u"Loading program files...", 57, true, false},
      // Paused: the paused text, the bar stays where it was.
      {Record(iatDownloading, 60, isStopRequested), u"Gearwise installation paused...", 57, true, false},
      {Record(iatDownloading, 60, isStopped), u"Gearwise installation paused...", 57, true, false},
      // The resume: a new attempt begins at 0, and the bar waits where it was for the next percentage.
      {Record(iatPrepareDownload, 0, isDownloading), u"Loading program files...", 57, true, false},
      {Record(iatDownloading, 61, isDownloading), u"Loading program files...", 61, true, false},
      {Record(iatDoneDownload, 100, isDownloading), u"Loading program files...", 100, true, false},
      {Record(iatPrepareInstall, 0, isInstalling), u"Starting installation...", 100, false, false},
      {Record(iatUninstall, 30, isInstalling), u"Removing previous version...", 100, false, false},
      // A status of the full installer shows alone, with a full bar.
      {Record(iatInstall, 40, isInstalling, u"Copying drivers (x64)"), u"Copying drivers (x64)", 100, false, false},
      {Record(iatInstall, 50, isInstalling), u"Installing the application...", 100, false, false},
      {Record(iatDoneInstall, 100, isInstalling), u"Finalizing the installation...", 100, false, true},
  };
  TProgressPageState page;
  // Before any message the caption is "...".
  EXPECT_EQ(page.StatusCaption(), u"...");
  for (const auto& step : steps) {
    // The trace label is the action times 1000 plus the percent, which tells the steps apart.
    SCOPED_TRACE(static_cast<int>(step.record.message.Action) * 1000 + step.record.message.Percent);
    const TInstallMessageEffect effect = page.InstallMessage(step.record, EnglishText);
    EXPECT_EQ(page.StatusCaption(), step.caption);
    EXPECT_EQ(page.Progress(), step.progress);
    EXPECT_EQ(page.CancelEnabled(), step.cancelEnabled);
    EXPECT_EQ(effect.clearInstallerRunning, step.clearsInstallerRunning);
    const bool paused = step.record.installerState == isStopRequested || step.record.installerState == isStopped;
    // Paused records carry no progress, so the page keeps the bar where it was.
    EXPECT_EQ(effect.progress.has_value(), !paused);
  }
}

TEST(ProgressStatus, EffectsCarryTheWholeTextAndChangeOnlyWhatChanged) {
  TProgressPageState page;
  TInstallMessageEffect effect = page.InstallMessage(Record(iatDownloading, 57, isDownloading), EnglishText);
  // The effect's text is the table text with %s filled by the percent, while the caption keeps
  // only the part before the parenthesis.
  EXPECT_EQ(effect.statusText, u"Loading program files... (57%)");
  EXPECT_EQ(effect.progress, 57);
  EXPECT_FALSE(effect.disableCancel);

  effect = page.InstallMessage(Record(iatInstall, 10, isInstalling, u"Step"), EnglishText);
  // A full installer status is joined to the installing text by LF CR, and the percent shows as
  // 100% whatever the record says.
  EXPECT_EQ(effect.statusText, u"Step\n\rInstalling the application... (100%)");
  // disableCancel is true only on the step that disables the button, so the page repaints it once.
  EXPECT_TRUE(effect.disableCancel);
  effect = page.InstallMessage(Record(iatInstall, 20, isInstalling), EnglishText);
  EXPECT_FALSE(effect.disableCancel);  // already disabled: nothing to repaint
  EXPECT_FALSE(page.CancelEnabled());
}

TEST(ProgressStatus, AnUninstallStepIsRememberedUntilTheNextDownloadStep) {
  TProgressPageState page;
  page.InstallMessage(Record(iatUninstall, 0, isInstalling), EnglishText);
  // An uninstall record raises HasUninstalling; install records keep it, and only a
  // PrepareDownload record clears it.
  EXPECT_TRUE(page.HasUninstalling());
  page.InstallMessage(Record(iatInstall, 0, isInstalling), EnglishText);
  EXPECT_TRUE(page.HasUninstalling());
  page.InstallMessage(Record(iatPrepareDownload, 0, isDownloading), EnglishText);
  EXPECT_FALSE(page.HasUninstalling());
}

TEST(ProgressStatus, CalcPercentKeepsTheBarInItsRange) {
  // Percentages are clamped to 0..100.
  EXPECT_EQ(CalcPercent(-5), 0);
  EXPECT_EQ(CalcPercent(57), 57);
  EXPECT_EQ(CalcPercent(250), 100);
}

namespace {

// Records each call by name and lets StartEngine fail, so the order of the start sequence can be
// checked.
class RecordingInstallation : public IProgressInstallation {
 public:
  void HookStatusHandler() override { calls.push_back("hook"); }
  bool StartEngine() override {
    calls.push_back("start");
    return startSucceeds;
  }
  void EndProcessWithLastError() override { calls.push_back("exit"); }
  void QueueInstallStart() override { calls.push_back("install_start"); }
  bool startSucceeds = true;
  std::vector<std::string> calls;
};

}  // namespace

TEST(ProgressStatus, TheEngineStartsOnTheFirstShowOnly) {
  TProgressPageState page;
  RecordingInstallation installation;
  for (int show = 0; show < 3; ++show) {
    // TakeStartOnShow is true only once, so three shows start the engine a single time: hook the
    // handler, start the engine, then queue the start event.
    if (page.TakeStartOnShow()) StartInstallation(page, EnglishText, installation);
  }
  EXPECT_EQ(installation.calls, (std::vector<std::string>{"hook", "start", "install_start"}));
  // After the start the caption is the downloading text.
  EXPECT_EQ(page.StatusCaption(), u"Loading program files...");
  EXPECT_FALSE(page.StartOnShowPage());
}

TEST(ProgressStatus, AFailedStartEndsTheProcessWithoutTheStartEvent) {
  TProgressPageState page;
  RecordingInstallation installation;
  installation.startSucceeds = false;
  EXPECT_FALSE(StartInstallation(page, EnglishText, installation));
  // When the engine does not start, the process is ended with the last error instead of queuing
  // the start event, and StartInstallation returns false.
  EXPECT_EQ(installation.calls, (std::vector<std::string>{"hook", "start", "exit"}));
}

TEST(ProgressFooter, LayoutOfTheLineTheBarAndTheButton) {
  // With the footer height and 0, the label is 32 px tall.
  EXPECT_EQ(ProgressLabelHeight(kProgressFooterHeight, 0), 32);
  const TProgressFooterLayout layout = LayoutProgressFooter({549, kProgressFooterHeight});
  // For a 549 px footer, the label and the bar share the span 32..399, and the 115 px cancel
  // button ends 10 px from the right edge.
  EXPECT_EQ(layout.label, (vcl::TRect{32, 5, 399, 37}));
  EXPECT_EQ(layout.bar, (vcl::TRect{32, 40, 399, 52}));
  EXPECT_EQ(layout.cancel, (vcl::TRect{424, 12, 539, 57}));
  // Narrower than the margins: nothing of negative width.
  const TProgressFooterLayout narrow = LayoutProgressFooter({100, kProgressFooterHeight});
  EXPECT_EQ(narrow.bar.Width(), 0);
}

TEST(InstallMessageQueue, RecordsFromAWorkerArriveInOrderWithOneWakeUpPerBatch) {
  int wakes = 0;
  auto queue = std::make_shared<TInstallMessageQueue>([&wakes] {
    ++wakes;
    return true;
  });
  std::atomic<int32_t> engineState{isDownloading};
  // The handler stamps each record with the engine state read at push time, and a worker thread
  // pushes 101 records while this thread drains them.
  const auto handler = MakeQueuedStatusHandler(queue, [&engineState] { return engineState.load(); });

  std::thread worker([&handler] {
    for (int percent = 0; percent <= 100; ++percent)
      handler({iatDownloading, static_cast<uint8_t>(percent), {}});
  });
  std::vector<TInstallMessageRecord> received;
  // Records may arrive across several batches, and their order is kept across them.
  while (received.size() < 101) {
    for (TInstallMessageRecord& record : queue->TakeAll()) received.push_back(std::move(record));
    std::this_thread::yield();
  }
  worker.join();
  for (size_t i = 0; i < received.size(); ++i) EXPECT_EQ(received[i].message.Percent, i);
  EXPECT_GE(wakes, 1);
  // Wake-ups are coalesced: there is at least one for the run and never more than one per record.
  EXPECT_LE(wakes, 101);

  // The state is the one at the time of the notification, not at the time it is applied.
  wakes = 0;
  engineState = isStopRequested;
  handler({iatDownloading, 100, {}});
  handler({iatDownloading, 100, {}});
  engineState = isDownloading;
  // Two pushes with nothing taken in between give a single wake-up.
  EXPECT_EQ(wakes, 1);
  const auto records = queue->TakeAll();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].installerState, isStopRequested);
}

TEST(InstallMessageQueue, AWakeUpThatCouldNotBePostedIsTriedAgain) {
  std::vector<bool> answers = {false, true};
  size_t calls = 0;
  // The first wake-up is refused, so the second push tries again; the third push needs none
  // because one is already pending.
  TInstallMessageQueue queue([&] { return answers[std::min(calls++, answers.size() - 1)]; });
  queue.Push({});
  queue.Push({});
  queue.Push({});
  EXPECT_EQ(calls, 2u);
  EXPECT_EQ(queue.TakeAll().size(), 3u);
}

TEST(InstallMessageQueue, AClosedQueueNeitherWakesNorHandsOut) {
  int wakes = 0;
  auto queue = std::make_shared<TInstallMessageQueue>([&wakes] {
    ++wakes;
    return true;
  });
  // A null state getter is accepted here.
  const auto handler = MakeQueuedStatusHandler(queue, nullptr);
  queue->Close();
  queue.reset();  // the page has gone; the engine may still hold its handler
  // After Close, a push through a handler that outlives the page's queue wakes nobody.
  handler({iatDownloading, 5, {}});
  EXPECT_EQ(wakes, 0);
}

TEST(InstallMessageQueue, AFloodKeepsTheNewestRecords) {
  TInstallMessageQueue queue([] { return true; });
  for (size_t i = 0; i < TInstallMessageQueue::kMaxPending + 10; ++i)
    queue.Push({{iatInstall, static_cast<uint8_t>(i % 101), {}}, isInstalling});
  const auto records = queue.TakeAll();
  ASSERT_EQ(records.size(), TInstallMessageQueue::kMaxPending);
  // Only the newest kMaxPending records survive, so the last one has percent (kMaxPending + 9) mod
  // 101, from the last loop index.
  EXPECT_EQ(records.back().message.Percent, (TInstallMessageQueue::kMaxPending + 9) % 101);
}
