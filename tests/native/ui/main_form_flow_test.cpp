/*
 * Drives TMainFormFlow through a FakeHost and a ShownOffer that both write into one log of
 * strings, so each test compares the exact steps the flow asked for and their order. Page
 * switching, the close question with its answers, pause and resume from the tray, silent runs, the
 * final close, offer icon and caption data and the keep-active rule are each checked by feeding
 * host state and reading the log. ForceForegroundWindow is tested on its own against
 * FakeForeground, which counts bring-to-front tries and reports being in front after a set number.
 */
#include "Vcl/MainFormFlow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using stub::frame::TPageKind;
using Log = std::vector<std::string>;

namespace {

// Any kind other than pkStart is logged as "progress".
std::string PageName(TPageKind kind) { return kind == TPageKind::pkStart ? "welcome" : "progress"; }

// The form's window, engine, pages and analytics as a log of what the flow asked for.
class FakeHost : public vcl::IMainFormHost {
 public:
  // State codes used here: StartInstaller sets 1 on success, StopInstaller turns 1 into 2 and
  // leaves every other state as it is.
  int32_t InstallerState() override { return state; }
  bool StartInstaller() override {
    log.push_back("start");
    if (startSucceeds) state = 1;
    return startSucceeds;
  }
  void StopInstaller() override {
    log.push_back("stop");
    if (state == 1) state = 2;
  }
  bool FormVisible() override { return visible; }
  void ShowForm() override {
    log.push_back("show form");
    visible = true;
  }
  void HideForm() override {
    log.push_back("hide form");
    visible = false;
  }
  // Checks the key and flags the flow passes, then runs the whileQuestionOpen hook so a test can
  // look at the flow while the box is open, and returns the preset answer.
  int32_t MessageBox(std::u16string_view key, uint32_t flags) override {
    EXPECT_EQ(key, u"MSG_MAIN_WINDOW_CLOSE_QUERY_ST");
    EXPECT_EQ(flags, 0x124u);
    log.push_back("question");
    if (whileQuestionOpen) whileQuestionOpen();
    return answer;
  }
  void PostClose() override { log.push_back("post WM_CLOSE"); }
  void Sleep(uint32_t ms) override { log.push_back("sleep " + std::to_string(ms)); }
  void PostQuit() override { log.push_back("quit"); }
  void CreatePage(TPageKind kind) override { log.push_back("create " + PageName(kind)); }
  void SetPageVisible(TPageKind kind, bool shown) override {
    log.push_back((shown ? "show " : "hide ") + PageName(kind));
  }
  void SetLanguageButtonVisible(bool shown) override { log.push_back(shown ? "language button" : "no language button"); }
  bool HasIcon() override { return hasIcon; }
  std::u16string IconResourceName() override { return u"MAINICON"; }
  bool LoadIcon(const uint8_t*, size_t size) override {
    log.push_back("load icon " + std::to_string(size));
    return iconLoads;
  }
  void ReloadIcon(std::u16string_view) override { log.push_back("reload MAINICON"); }
  void RefreshCaption() override { log.push_back("refresh caption"); }
  std::u16string Caption() override { return caption; }
  void SetCaption(std::u16string_view text) override { caption = std::u16string(text); }
  void EventInstallResume() override { log.push_back("install_resume"); }
  void ReportOutcome(int32_t s) override { log.push_back("outcome " + std::to_string(s)); }

  Log log;
  int32_t state = 0;
  bool visible = false;
  bool startSucceeds = true;
  int32_t answer = 7;  // IDNO
  bool hasIcon = true;
  bool iconLoads = true;
  std::u16string caption = u"Setup";
  // Called from inside MessageBox; it may throw to end the box by an exception.
  std::function<void()> whileQuestionOpen;
};

// The offer side of the form: Initialized is always true and each action is logged into the host's
// log, so log must point there before any offer call.
class ShownOffer : public vcl::TNoOffers {
 public:
  bool Initialized() const override { return true; }
  bool OfferShown() const override { return shown; }
  void CloseOffer() override { log->push_back("close offer"); }
  void SaveIcon(std::u16string_view name) override { log->push_back("save icon " + std::string(name.begin(), name.end())); }
  void SaveCaption(std::u16string_view text) override { log->push_back("save " + std::string(text.begin(), text.end())); }
  bool shown = true;
  Log* log = nullptr;
};

// flow is declared after host and offers, so both are built before the flow that is given them;
// the offer starts hidden here though ShownOffer defaults to shown.
struct Form {
  explicit Form(bool silent = false, bool skipStart = false) : flow(host, offers, silent, skipStart) {
    offers.log = &host.log;
    offers.shown = false;
  }
  FakeHost host;
  ShownOffer offers;
  vcl::TMainFormFlow flow;
};

// The first page hides the form, sets the language button, creates and shows the page, then shows
// the form again.
TEST(MainFormFlow, PagesAreCreatedOnceAndSwitchedInOrder) {
  Form f;
  f.flow.ShowFirstPage();
  EXPECT_EQ(f.host.log, (Log{"hide form", "language button", "create welcome", "show welcome", "show form"}));
  f.host.log.clear();
  f.flow.ShowPage(TPageKind::pkStart);  // already shown
  EXPECT_TRUE(f.host.log.empty());
  f.flow.ShowPage(TPageKind::pkProgress);  // the start click
  EXPECT_EQ(f.host.log, (Log{"hide form", "hide welcome", "no language button", "create progress", "show progress",
                             "show form"}));
  f.host.log.clear();
  f.flow.ShowPage(TPageKind::pkStart);  // back: shown again, not created again
  EXPECT_EQ(f.host.log, (Log{"hide form", "hide progress", "language button", "show welcome", "show form"}));

  Form skip(false, true);
  skip.flow.ShowFirstPage();
  // With skipStart the third step creates the progress page instead of the welcome one.
  EXPECT_EQ(skip.host.log[2], "create progress");
}

// A shown offer is closed before the form hides for the page change; asking for the page already
// shown changes nothing.
TEST(MainFormFlow, APageChangeGivesAShownOfferBackBeforeItsPageIsHidden) {
  Form f;
  f.flow.ShowFirstPage();
  f.offers.shown = true;
  f.host.log.clear();
  f.flow.ShowPage(TPageKind::pkStart);  // the same page: the offer stays
  EXPECT_TRUE(f.host.log.empty());
  f.flow.ShowPage(TPageKind::pkProgress);
  ASSERT_GE(f.host.log.size(), 2u);
  EXPECT_EQ(f.host.log[0], "close offer");
  EXPECT_EQ(f.host.log[1], "hide form");
}

// Answers: 6 is Yes and 7 is No; states 1, 3 and 4 are named downloading, paused and installing in
// the case names.
TEST(MainFormFlow, CloseQuestionAnswers) {
  struct Case {
    const char* what;
    int32_t state;
    int32_t answer;
    bool startSucceeds;
    Log steps;
  } cases[] = {
      {"No while downloading: nothing", 1, 7, true, {"show form", "question"}},
      {"No while paused resumes", 3, 7, true, {"show form", "question", "start", "install_resume"}},
      {"No while paused, resume fails: no event", 3, 7, false, {"show form", "question", "start"}},
      {"Yes stops and closes", 1, 6, true, {"show form", "question", "stop", "post WM_CLOSE", "sleep 200"}},
      {"Yes while installing closes", 4, 6, true, {"show form", "question", "stop", "post WM_CLOSE", "sleep 200"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Form f;
    f.flow.ShowFirstPage();
    f.host.log.clear();
    // Hidden, so the flow shows the form before it asks.
    f.host.visible = false;
    f.host.state = c.state;
    f.host.answer = c.answer;
    f.host.startSucceeds = c.startSucceeds;
    EXPECT_EQ(f.flow.CloseRequest(), vcl::TCloseRequest::crHandled);
    EXPECT_EQ(f.host.log, c.steps);
    // Only a Yes leaves the flow ending the session.
    EXPECT_EQ(f.flow.EndSession(), c.answer == 6);
  }
}

// While an offer is shown a close request only closes the offer.
TEST(MainFormFlow, CloseRequestOrder) {
  Form f;
  f.flow.ShowFirstPage();
  f.host.visible = true;
  f.host.log.clear();

  // An offer shown: only the offer closes.
  f.offers.shown = true;
  EXPECT_EQ(f.flow.CloseRequest(), vcl::TCloseRequest::crHandled);
  EXPECT_EQ(f.host.log, (Log{"close offer"}));

  // After Yes (or a log-off) the default handling closes the form, offer or not.
  f.host.log.clear();
  // After QueryEndSession a close request goes to the default handling without touching the host.
  f.flow.QueryEndSession();
  EXPECT_EQ(f.flow.CloseRequest(), vcl::TCloseRequest::crInherited);
  EXPECT_TRUE(f.host.log.empty());
}

TEST(MainFormFlow, PauseAndResumeFromTheTray) {
  Form f;
  f.flow.ShowFirstPage();
  f.flow.ShowPage(TPageKind::pkProgress);
  f.host.visible = false;
  f.host.state = 1;
  f.host.log.clear();
  // Hidden while downloading: the installer stops and the form is shown.
  f.flow.PauseOrResume();  // hidden while downloading: pauses and shows
  EXPECT_EQ(f.host.log, (Log{"stop", "show form"}));
  f.host.state = 3;
  f.host.log.clear();
  // State 3 with the form now visible: only a start, no show.
  f.flow.PauseOrResume();
  EXPECT_EQ(f.host.log, (Log{"start"}));
  f.host.startSucceeds = false;
  f.host.state = 3;
  f.host.log.clear();
  f.flow.PauseOrResume();
  EXPECT_EQ(f.host.state, 3);  // still paused: the tray's Resume stays
}

// A silent run creates no page and never shows its form: the pause stops without "show form" and
// the question is asked without it; the second "stop" comes from the Yes.
TEST(MainFormFlow, ASilentRunNeverShowsItsForm) {
  Form f(true);
  f.flow.ShowFirstPage();
  f.host.state = 1;
  f.flow.PauseOrResume();
  f.host.answer = 6;
  f.flow.AskToClose();
  EXPECT_EQ(f.host.log, (Log{"stop", "question", "stop", "post WM_CLOSE", "sleep 200"}));
  EXPECT_FALSE(f.flow.HasPage());
  // The same pair that a shown form accepts is refused here.
  EXPECT_FALSE(f.flow.ShowOnInstanceMessage(0x20, 0x10));
}

// Close is called without ShowFirstPage and with no offer shown, yet it still closes the offer,
// then reports the host state 5, hides the form and quits.
TEST(MainFormFlow, CloseEndsTheSetup) {
  Form f;
  f.host.state = 5;
  f.flow.Close();
  EXPECT_EQ(f.host.log, (Log{"close offer", "outcome 5", "hide form", "quit"}));
}

// OfferData returns 1 on success and 0 otherwise; icon data that fails for any reason reloads the
// form's own icon by name, and "load icon 24" is sizeof(png).
TEST(MainFormFlow, OfferIconAndCaption) {
  const uint8_t bytes[] = {0x89, 'P', 'N', 'G', 'A', 0, 'B', 0};
  // PNG headers of a 32 x 32 picture and of one above the cap (4096 x 16).
  const uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 32, 0, 0, 0, 32};
  const uint8_t hugePng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                             0,    0,   0x10, 0, 0, 0, 0, 16};
  const vcl::TOfferData icon{vcl::kOfferDataIcon, png, sizeof(png)};
  const vcl::TOfferData absentIcon{vcl::kOfferDataIcon, nullptr, 0};
  struct Case {
    const char* what;
    vcl::TOfferData data;
    bool offerShown, hasIcon, iconLoads, visible;
    intptr_t result;
    Log steps;
  } cases[] = {
      {"icon loads, form visible", icon, false, true, true, true, 1, {"load icon 24", "refresh caption"}},
      {"icon loads, form hidden", icon, false, true, true, false, 1, {"load icon 24"}},
      {"icon does not load: the old one again", icon, false, true, false, true, 0, {"load icon 24", "reload MAINICON"}},
      {"no data: the old one again", absentIcon, false, true, true, true, 0, {"reload MAINICON"}},
      {"a picture above the cap is never decoded: the old one again", {vcl::kOfferDataIcon, hugePng, sizeof(hugePng)},
       false, true, true, true, 0, {"reload MAINICON"}},
      {"bytes of no known picture format: the old one again", {vcl::kOfferDataIcon, bytes, 4}, false, true, true,
       true, 0, {"reload MAINICON"}},
      {"no icon bitmap: nothing", icon, true, false, true, true, 0, {}},
      {"while an offer shows, the old name is kept", icon, true, true, true, false, 1,
       {"save icon MAINICON", "load icon 24"}},
      {"another kind", {9, bytes, 4}, true, true, true, true, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Form f;
    f.offers.shown = c.offerShown;
    f.host.hasIcon = c.hasIcon;
    f.host.iconLoads = c.iconLoads;
    f.host.visible = c.visible;
    EXPECT_EQ(f.flow.OfferData(c.data), c.result);
    EXPECT_EQ(f.host.log, c.steps);
  }

  Form f;
  f.offers.shown = true;
  // The last four bytes, 'A', 0, 'B', 0, give the two UTF-16 units "AB"; with an offer shown the
  // old caption "Setup" is saved first.
  EXPECT_EQ(f.flow.OfferData({vcl::kOfferDataCaption, bytes + 4, 4}), 1);
  EXPECT_EQ(f.host.caption, u"AB");
  EXPECT_EQ(f.host.log, (Log{"save Setup"}));
  EXPECT_EQ(f.flow.OfferData({vcl::kOfferDataCaption, nullptr, 0}), 1);  // absent: an empty caption
  EXPECT_EQ(f.host.caption, u"");
}

// KeepActive is true only when the form is not being activated, the full installer runs and no
// close question is open.
TEST(MainFormFlow, StaysActiveWhileTheFullInstallerRunsUnlessItsQuestionIsOpen) {
  Form f;
  f.flow.ShowFirstPage();
  EXPECT_TRUE(f.flow.KeepActive(false, true));
  EXPECT_FALSE(f.flow.KeepActive(true, true));    // being activated
  EXPECT_FALSE(f.flow.KeepActive(false, false));  // the full installer does not run
  bool duringQuestion = true;
  // The hook runs while the box is open, so DialogShown and KeepActive are read mid-question.
  f.host.whileQuestionOpen = [&] {
    EXPECT_TRUE(f.flow.DialogShown());
    duringQuestion = f.flow.KeepActive(false, true);
  };
  f.flow.AskToClose();
  EXPECT_FALSE(duringQuestion);
  EXPECT_FALSE(f.flow.DialogShown());

  // The flag is cleared when the message box ends by an exception too.
  f.host.whileQuestionOpen = [] { throw std::runtime_error("box"); };
  EXPECT_THROW(f.flow.AskToClose(), std::runtime_error);
  EXPECT_FALSE(f.flow.DialogShown());
}

// Only the first pair of values makes the shown form come forward.
TEST(MainFormFlow, InstanceMessageFromAnotherStubOnly) {
  Form f;
  f.flow.ShowFirstPage();
  EXPECT_TRUE(f.flow.ShowOnInstanceMessage(0x20, 0x10));
  EXPECT_FALSE(f.flow.ShowOnInstanceMessage(0x10, 0x10));
}

class FakeForeground : public vcl::IForegroundSteps {
 public:
  // In front once the attached tries reach frontAfter; with −1 never.
  bool IsForeground() override { return frontAfter >= 0 && tries >= frontAfter; }
  bool IsTopmost() override { return topmost; }
  void SetZOrder(vcl::TZOrder order) override {
    log.push_back(order == vcl::TZOrder::zoTop ? "top" : order == vcl::TZOrder::zoTopmost ? "topmost" : "no topmost");
  }
  void BringToFrontAttached() override {
    ++tries;
    log.push_back("attached");
  }
  void BringToFrontUnlocked() override { log.push_back("unlocked"); }
  void Sleep(uint32_t ms) override { log.push_back("sleep " + std::to_string(ms)); }

  int frontAfter = -1;  // tries after which the form is in front; -1 never
  int tries = 0;
  bool topmost = false;
  Log log;
};

// With the topmost flag the form is made topmost for the tries and set back after; one attached
// try is enough here.
TEST(MainFormFlow, ForegroundTriesAndTemporaryTopmost) {
  FakeForeground first;
  first.frontAfter = 1;
  vcl::ForceForegroundWindow(first, true);
  EXPECT_EQ(first.log, (Log{"topmost", "attached", "no topmost"}));

  FakeForeground second;
  second.frontAfter = 2;
  // Without the flag the window is only raised; the first attached try fails, so the unlocked step
  // and a second attached try follow.
  vcl::ForceForegroundWindow(second, false);
  EXPECT_EQ(second.log, (Log{"top", "attached", "unlocked", "attached", "sleep 50"}));

  // Never in front: 11 attached tries with 10 sleeps of 50, ending on a sleep; already topmost, so
  // "no topmost" is not logged at the end.
  FakeForeground never;
  never.topmost = true;  // stays topmost: no step back
  vcl::ForceForegroundWindow(never, true);
  EXPECT_EQ(never.tries, 11);
  EXPECT_EQ(std::count(never.log.begin(), never.log.end(), "sleep 50"), 10);
  EXPECT_EQ(never.log.front(), "topmost");
  EXPECT_EQ(never.log.back(), "sleep 50");
}

}  // namespace
