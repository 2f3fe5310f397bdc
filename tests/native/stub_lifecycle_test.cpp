#include "Stub/StubLifecycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records the steps it is asked for, in order, and answers as scripted.
struct ScriptedStub : stub::IStubLifecycle {
  bool admin = true;
  bool hideWindow = false;
  bool platformKnown = true;
  std::optional<uint32_t> mainWindowExit;
  bool loopThrows = false;
  uint32_t lastError = 0;
  std::vector<std::string> steps;

  bool IsUserAdmin() override { return steps.push_back("rights"), admin; }
  bool HideWindowOnCommandLine() override { return hideWindow; }
  void ShowNotAdminMessage() override { steps.push_back("not-admin-message"); }
  bool InitApplication() override { return steps.push_back("init-app"), platformKnown; }
  std::optional<uint32_t> InitMainWindow() override { return steps.push_back("init-window"), mainWindowExit; }
  void RunMessageLoop() override {
    steps.push_back("run");
    if (loopThrows) throw std::runtime_error("loop");
  }
  void DoneMainWindow() override { steps.push_back("done"); }
  uint32_t LastError() override { return lastError; }
  void EndAtOnce(uint32_t exitCode) override { steps.push_back("end-at-once " + std::to_string(exitCode)); }
};

using Steps = std::vector<std::string>;

TEST(StubLifecycle, NormalRunGoesThroughEveryStepInOrder) {
  ScriptedStub s;
  EXPECT_EQ(stub::RunStub(s), 0u);
  EXPECT_EQ(s.steps, (Steps{"rights", "init-app", "init-window", "run", "done"}));
}

TEST(StubLifecycle, WithoutRightsShowsTheMessageAndExitsOne) {
  ScriptedStub s;
  s.admin = false;
  EXPECT_EQ(stub::RunStub(s), 1u);
  EXPECT_EQ(s.steps, (Steps{"rights", "not-admin-message"}));
}

TEST(StubLifecycle, WithoutRightsASilentRunShowsNothing) {
  ScriptedStub s;
  s.admin = false;
  s.hideWindow = true;
  EXPECT_EQ(stub::RunStub(s), 1u);
  EXPECT_EQ(s.steps, (Steps{"rights"}));
}

TEST(StubLifecycle, UnrecognisedPlatformEndsWithTheOsError) {
  ScriptedStub s;
  s.platformKnown = false;
  s.lastError = 1150;  // ERROR_OLD_WIN_VERSION
  EXPECT_EQ(stub::RunStub(s), 1150u);
  EXPECT_EQ(s.steps, (Steps{"rights", "init-app"}));
}

// A failed silent start or a form that cannot place itself: the process ends there, without the
// main form's shutdown and its 20-second analytics drain.
TEST(StubLifecycle, MainWindowExitCodeEndsAtOnceWithoutDone) {
  ScriptedStub s;
  s.mainWindowExit = 120;
  EXPECT_EQ(stub::RunStub(s), 120u);
  EXPECT_EQ(s.steps, (Steps{"rights", "init-app", "init-window", "end-at-once 120"}));
}

TEST(StubLifecycle, AnExceptionEndingTheLoopStillEndsNormally) {
  ScriptedStub s;
  s.loopThrows = true;
  EXPECT_EQ(stub::RunStub(s), 0u);
  EXPECT_EQ(s.steps, (Steps{"rights", "init-app", "init-window", "run", "done"}));
}

struct ScriptedMainWindow : stub::IMainWindowInit {
  std::optional<uint32_t> formExit;
  bool installerStarts = true;
  std::vector<std::string> steps;
  void InitializeCom() override { steps.push_back("com"); }
  std::optional<uint32_t> CreateMainForm() override { return steps.push_back("form"), formExit; }
  void ShowCurrentPage() override { steps.push_back("page"); }
  bool StartInstaller() override { return steps.push_back("installer"), installerStarts; }
  uint32_t LastError() override { return 120; }  // ERROR_CALL_NOT_IMPLEMENTED
};

TEST(MainWindowInit, InteractiveShowsThePageSilentStartsTheInstaller) {
  ScriptedMainWindow interactive;
  EXPECT_EQ(stub::InitMainWindow(interactive, false), std::nullopt);
  EXPECT_EQ(interactive.steps, (Steps{"com", "form", "page"}));

  ScriptedMainWindow silent;
  EXPECT_EQ(stub::InitMainWindow(silent, true), std::nullopt);
  EXPECT_EQ(silent.steps, (Steps{"com", "form", "installer"}));
}

TEST(MainWindowInit, SilentRunEndsWithTheErrorOfAFailedStart) {
  ScriptedMainWindow silent;
  silent.installerStarts = false;
  EXPECT_EQ(stub::InitMainWindow(silent, true), 120u);
}

TEST(MainWindowInit, GuardExitSkipsTheRest) {
  ScriptedMainWindow s;
  s.formExit = 0;
  EXPECT_EQ(stub::InitMainWindow(s, false), 0u);
  EXPECT_EQ(s.steps, (Steps{"com", "form"}));
}

struct ScriptedGuard : stub::IInstanceGuard {
  bool another = false;
  bool installed = false;
  std::u16string question = u"An earlier version was found.";
  bool answerYes = true;
  std::vector<std::string> steps;
  bool AnotherInstanceRuns() override { return steps.push_back("mutex"), another; }
  void NotifyRunningInstance() override { steps.push_back("broadcast"); }
  void AllowInstanceMessage() override { steps.push_back("allow"); }
  bool IsProductInstalled() override { return installed; }
  std::u16string UninstallPreviousText() override { return question; }
  bool AskYesNo(const std::u16string&) override { return steps.push_back("ask"), answerYes; }
};

TEST(InstanceGuard, SecondInstanceTellsTheFirstAndExitsZero) {
  ScriptedGuard g;
  g.another = true;
  EXPECT_EQ(stub::RunInstanceGuard(g, false), 0u);
  EXPECT_EQ(g.steps, (Steps{"mutex", "broadcast"}));
}

TEST(InstanceGuard, EarlierVersionQuestion) {
  struct Case {
    bool installed, hideWindow, answerYes;
    std::u16string question;
    std::optional<uint32_t> expected;
    bool asked;
  } cases[] = {
      {false, false, false, u"q", std::nullopt, false},  // nothing installed: no question
      {true, false, true, u"q", std::nullopt, true},     // Yes goes on
      {true, false, false, u"q", 0u, true},              // anything else ends the process
      {true, true, false, u"q", std::nullopt, false},    // silent run never asks
      {true, false, false, u"", std::nullopt, false},    // no text, no question
  };
  for (const auto& c : cases) {
    ScriptedGuard g;
    g.installed = c.installed;
    g.answerYes = c.answerYes;
    g.question = c.question;
    EXPECT_EQ(stub::RunInstanceGuard(g, c.hideWindow), c.expected);
    EXPECT_EQ(std::find(g.steps.begin(), g.steps.end(), "ask") != g.steps.end(), c.asked);
    EXPECT_EQ(g.steps[1], "allow");
  }
}

}  // namespace
