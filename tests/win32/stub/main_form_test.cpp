// The main form on fake engine and analytics: where it opens and with which page, Start switching
// to the progress page (which starts the engine once), the close question answered No and Yes,
// the value queries, offer caption data, the instance message and pause/resume from the tray.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Pump.h"
#include "ScopedRegistryCleanup.h"
#include "StubUiFixture.h"
#include "StubValueMessages.h"
#include "Watchdog.h"
#include "win32/Stub/MainForm.h"
#include "win32/Vcl/Dpi.h"

namespace {

using stub::win::TMainForm;
using stub::win::TMainFormServices;
using vcl::TPageKind;
using vcl::win::Create;
using vcl::win::TControlPtr;

// What the form did to the engine and the analytics.
struct FakeWorld {
  int32_t state = 0;
  int starts = 0;
  int stops = 0;
  int resumes = 0;
  int installStarts = 0;
  std::vector<int32_t> outcomes;
  bool installerRunning = false;
};

class MainFormTest : public ::testing::Test {
 protected:
  // Registered in every test before MakeForm runs, so the value messages exist before any form is
  // created.
  void SetUp() override { win32::RegisterStubValueMessages(); }
  // The form goes first and its pending messages are pumped while world_ is still alive, because
  // every service callback captures this and writes into world_.
  void TearDown() override {
    form_.reset();
    vcltest::PumpPending();
  }

  TMainFormServices Services(bool silent = false) {
    TMainFormServices services;
    // Each callback reads or writes world_, so the counters show every engine and analytics call
    // the form makes, whichever service it goes through.
    services.installerState = [this] { return world_.state; };
    services.startInstaller = [this] {
      ++world_.starts;
      world_.state = 1;
      return true;
    };
    services.stopInstaller = [this] {
      ++world_.stops;
      // Only a running state (1) becomes paused (3); every other state is left as it is, but each
      // call is still counted.
      if (world_.state == 1) world_.state = 3;
    };
    services.installerRunning = [this] { return world_.installerRunning; };
    // A fresh engine for each call, whose start shares world_.starts with startInstaller, so a
    // test expecting one start passes whether the form starts through the service or through the
    // engine.
    services.progressEngine = [this](HWND) {
      stub::win::TProgressEngine engine;
      engine.setStatusHandler = [](stub::win::TProgressEngine::THandler) {};
      engine.installerState = [this] { return world_.state; };
      engine.clearInstallerRunning = [] {};
      engine.start = [this] {
        ++world_.starts;
        world_.state = 1;
        return true;
      };
      // The fake start above always returns true, so reaching this handler fails the test.
      engine.endProcessWithLastError = [] { ADD_FAILURE() << "the engine's start was refused"; };
      engine.queueInstallStart = [this] { ++world_.installStarts; };
      return engine;
    };
    services.eventInstallResume = [this] { ++world_.resumes; };
    services.eventOutcome = [this](int32_t state) { world_.outcomes.push_back(state); };
    services.silentRun = silent;
    services.instanceMessage = instanceMessage_;
    return services;
  }

  TMainForm& MakeForm(TMainFormServices services, bool showFirstPage = true) {
    // Setup must succeed. With showFirstPage false no page is shown. The returned reference stays
    // valid until TearDown or the next MakeForm replaces form_.
    form_ = Create<TMainForm>(std::move(services));
    EXPECT_TRUE(form_->Setup());
    if (showFirstPage) form_->ShowFirstPage();
    vcltest::PumpFor(400);  // paints, auto sizes, the page's layout and the form's fit
    return *form_;
  }

  static RECT DeviceRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
  }
  static void Click(vcl::win::TControl& control) {
    // The control's centre in client coordinates, with x in the low word and y in the high word; a
    // 120 by 30 button gets (60, 15).
    const LPARAM centre = MAKELPARAM(control.Width() / 2, control.Height() / 2);
    SendMessageW(control.Handle(), WM_MOUSEMOVE, 0, centre);
    SendMessageW(control.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, centre);
    SendMessageW(control.Handle(), WM_LBUTTONUP, 0, centre);
    vcltest::PumpPending();
  }
  // SC_CLOSE as the caption's close button sends it, with the close question answered.
  void CloseWithAnswer(int answer) {
    // SendMessageW below blocks until the modal question closes, and the watchdog presses the
    // answer on it, so Handled() can be checked as soon as the call returns; 1 means exactly one
    // dialog appeared.
    vcltest::TWindowWatchdog watchdog(vcltest::kDialogWindowClass, vcltest::PressDialogButton(answer));
    SendMessageW(form_->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(watchdog.Handled(), 1);
    vcltest::PumpFor(100);
  }

  stubui::ScopedLocalizer localizer_;
  // The same string always yields the same message number, so the value passed to the form as
  // instanceMessage matches what the tests send.
  UINT instanceMessage_ = RegisterWindowMessageW(L"GearwiseMainFormTestInstance");
  FakeWorld world_;
  TControlPtr<TMainForm> form_;
};

TEST_F(MainFormTest, OpensCentredInTheWorkAreaWithTheWelcomePage) {
  TMainForm& form = MakeForm(Services());
  ASSERT_NE(form.Handle(), nullptr);
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  wchar_t className[32] = {};
  GetClassNameW(form.Handle(), className, 32);
  EXPECT_STREQ(className, L"TMainForm");

  const vcl::win::TDpiScale scale = vcl::win::TDpiScale::System();
  const RECT r = DeviceRect(form.Handle());
  // 551 is the 549-wide welcome page plus one pixel on each side, which agrees with the page's
  // Left of 1 checked below.
  EXPECT_EQ(r.right - r.left, scale.Scale(551));
  // At least 300 high; a page taller than the 264 pixels below the caption strip grows it.
  ASSERT_NE(form.WelcomePage(), nullptr);
  // 36 is the page's Top of 35 plus a one-pixel bottom edge; a 250-high page gives max(300, 286) =
  // 300, and a 270-high page gives 306.
  EXPECT_EQ(r.bottom - r.top, scale.Scale(std::max(300, form.WelcomePage()->Height() + 36)));
  EXPECT_LE(form.WelcomePage()->Height(), 270);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // Halving an odd width or height and scaling each round, so the centres may differ by up to a
  // scaled pixel plus one.
  EXPECT_NEAR((r.left + r.right) / 2, (work.left + work.right) / 2, scale.Scale(1) + 1);
  EXPECT_NEAR((r.top + r.bottom) / 2, (work.top + work.bottom) / 2, scale.Scale(1) + 1);

  ASSERT_NE(form.WelcomePage(), nullptr);
  EXPECT_EQ(form.ProgressPage(), nullptr);
  EXPECT_TRUE(IsWindowVisible(form.WelcomePage()->Handle()));
  EXPECT_EQ(form.WelcomePage()->Left(), 1);
  EXPECT_EQ(form.WelcomePage()->Top(), 35);
  EXPECT_EQ(form.WelcomePage()->Width(), 549);
  // The language button sits at the caption's left, the window title is the localized one.
  ASSERT_NE(form.LanguageButton(), nullptr);
  EXPECT_TRUE(form.LanguageButton()->Visible());
  // The form's one-pixel left edge plus a 15-pixel inset.
  EXPECT_EQ(form.LanguageButton()->Left(), 1 + 15);
  EXPECT_EQ(form.LanguageButton()->Height(), 28);
  wchar_t title[256] = {};
  GetWindowTextW(form.Handle(), title, 256);
  EXPECT_EQ(std::u16string(title, title + wcslen(title)),
            vcl::StripMarkup(stubui::Text(vcl::tray::kTitleKey)));
  ASSERT_NE(form.Tray(), nullptr);
  EXPECT_TRUE(form.Tray()->Visible());
  EXPECT_EQ(world_.starts, 0);
}

TEST_F(MainFormTest, StartShowsTheProgressPageWhichStartsTheEngineOnce) {
  TMainForm& form = MakeForm(Services());
  Click(*form.WelcomePage()->StartButton());
  vcltest::PumpFor(400);
  ASSERT_NE(form.ProgressPage(), nullptr);
  EXPECT_TRUE(IsWindowVisible(form.ProgressPage()->Handle()));
  EXPECT_FALSE(IsWindowVisible(form.WelcomePage()->Handle()));
  EXPECT_FALSE(form.LanguageButton()->Visible());
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  EXPECT_EQ(world_.starts, 1);
  EXPECT_EQ(world_.installStarts, 1);
  // The progress page (content 198 + footer 68) plus the caption strip and frame: 302 high, around
  // the old centre.
  EXPECT_EQ(form.ProgressPage()->Top(), 35);
  // 35 above the page, plus 198 + 68 for the page, plus a one-pixel bottom edge: 302 unscaled.
  EXPECT_EQ(DeviceRect(form.Handle()).bottom - DeviceRect(form.Handle()).top,
            vcl::win::TDpiScale::System().Scale(302));

  // Showing the current page again changes nothing.
  form.ShowPage(TPageKind::pkProgress);
  vcltest::PumpFor(100);
  // The engine counters stay at one, so a second ShowPage for the current page neither rebuilds it
  // nor restarts the engine.
  EXPECT_EQ(world_.starts, 1);
}

TEST_F(MainFormTest, ALanguageSwitchReTextsThePageTheButtonTheTitleAndTheTrayTooltip) {
  // The named value under this key is deleted when the scope ends, so a language value left there
  // does not carry over to later tests.
  ScopedRegistryCleanup cleanup(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Lumivane\\Gearwise\\2.x\\Settings",
                                {L"General.Language"});
  TMainForm& form = MakeForm(Services());
  const std::u16string englishStart = form.WelcomePage()->StartButton()->Caption();
  const std::u16string englishHint = form.Tray()->Hint();
  project::TLocalizer::SetLanguage(u"FRA");
  vcltest::PumpFor(500);  // the localizer's message, then the page's layout
  EXPECT_EQ(form.WelcomePage()->StartButton()->Caption(), stubui::Text(stub::frame::kStartButtonKey));
  EXPECT_NE(form.WelcomePage()->StartButton()->Caption(), englishStart);
  EXPECT_EQ(form.Tray()->Hint(), vcl::StripMarkup(stubui::Text(vcl::tray::kTitleKey)));
  EXPECT_NE(form.Tray()->Hint(), englishHint);
  EXPECT_EQ(form.LanguageButton()->Caption(), project::TLocalizer::LanguageName());
  // The Start button keeps 125 pixels less than its panel's width after the French relayout,
  // whatever the caption's length.
  EXPECT_EQ(form.WelcomePage()->StartButton()->Width(), form.WelcomePage()->ButtonPanel()->Width() - 125);
  wchar_t title[256] = {};
  GetWindowTextW(form.Handle(), title, 256);
  EXPECT_EQ(std::u16string(title, title + wcslen(title)), vcl::StripMarkup(stubui::Text(vcl::tray::kTitleKey)));
  // Sets English back, since the localizer's language outlives this fixture.
  project::TLocalizer::SetLanguage(u"ENU");
}

TEST_F(MainFormTest, TheCloseQuestionAnsweredNoKeepsTheWindowAndResumesAPausedEngine) {
  TMainForm& form = MakeForm(Services());
  // Set after MakeForm, so the form opens with the engine never started and the close question
  // sees a paused engine.
  world_.state = 3;  // paused
  CloseWithAnswer(IDNO);
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  EXPECT_FALSE(form.Flow().DialogShown());
  // The welcome page never starts the engine, so this single start comes from answering No, which
  // also sends one resume event and no outcome.
  EXPECT_EQ(world_.starts, 1);
  EXPECT_EQ(world_.resumes, 1);
  EXPECT_TRUE(world_.outcomes.empty());
}

TEST_F(MainFormTest, TheCloseQuestionAnsweredYesStopsTheEngineAndEndsTheSetupOnce) {
  TMainForm& form = MakeForm(Services());
  world_.state = 1;
  CloseWithAnswer(IDYES);
  EXPECT_EQ(world_.stops, 1);
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  ASSERT_EQ(world_.outcomes.size(), 1u);
  // 3 is the state stopInstaller leaves after the running state 1, reported once through
  // eventOutcome.
  EXPECT_EQ(world_.outcomes[0], 3);
  // The question is not asked again once the setup ends: SC_CLOSE now closes.
  EXPECT_TRUE(form.Flow().EndSession());
}

TEST_F(MainFormTest, TrayPauseWhileHiddenPausesAndShowsTheFormASecondResumes) {
  TMainForm& form = MakeForm(Services());
  world_.state = 1;
  // Hidden first, so the test can see that the pause brings the form back.
  form.Hide();
  SendMessageW(form.Handle(), WM_COMMAND, vcl::tray::kCommandPauseResume, 0);
  vcltest::PumpFor(100);
  EXPECT_EQ(world_.stops, 1);
  EXPECT_EQ(world_.state, 3);
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  // No pumping follows, so the resume must happen inside this synchronous send; it calls a start
  // and takes the state back to 1.
  SendMessageW(form.Handle(), WM_COMMAND, vcl::tray::kCommandPauseResume, 0);
  EXPECT_EQ(world_.starts, 1);
  EXPECT_EQ(world_.state, 1);
}

TEST_F(MainFormTest, KeysAtTheFormEnterStartsEscAsksToClose) {
  TMainForm& form = MakeForm(Services());
  {
    vcltest::TWindowWatchdog watchdog(vcltest::kDialogWindowClass, vcltest::PressDialogButton(IDNO));
    SendMessageW(form.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    // Waits up to 5000 ms for both the one answered dialog and the flow reporting no dialog shown
    // before visibility is checked.
    vcltest::PumpUntil([&] { return watchdog.Handled() == 1 && !form.Flow().DialogShown(); }, 5000);
    EXPECT_EQ(watchdog.Handled(), 1);
  }
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  SendMessageW(form.Handle(), WM_KEYDOWN, VK_RETURN, 0);
  vcltest::PumpFor(300);
  ASSERT_NE(form.ProgressPage(), nullptr);
  EXPECT_TRUE(IsWindowVisible(form.ProgressPage()->Handle()));
  EXPECT_EQ(world_.starts, 1);
  // Enter on the progress page has no default button to press.
  SendMessageW(form.Handle(), WM_KEYDOWN, VK_RETURN, 0);
  // Still one start, since the progress page has no default button for Enter to press.
  EXPECT_EQ(world_.starts, 1);
}

TEST_F(MainFormTest, AltSpaceOpensTheSystemMenuWithoutSizeOrMaximize) {
  TMainForm& form = MakeForm(Services());
  int items = -1;
  vcltest::TWindowWatchdog watchdog(vcltest::kMenuWindowClass, [&](HWND menuWindow) {
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    items = menu ? GetMenuItemCount(menu) : -2;
    vcltest::CloseMenu()(menuWindow);
  });
  // Bit 29 of lParam is the context code that marks the character as typed with Alt held, which is
  // how Alt+Space reaches the window.
  SendMessageW(form.Handle(), WM_SYSCHAR, L' ', 1 << 29);
  EXPECT_EQ(watchdog.Handled(), 1);
  EXPECT_GT(items, 0);
  HMENU system = GetSystemMenu(form.Handle(), FALSE);
  // GetMenuState returns -1 for a command that is not in the menu, so Size and Maximize must be
  // gone while Close stays.
  EXPECT_EQ(GetMenuState(system, SC_SIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuState(system, SC_MAXIMIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_NE(GetMenuState(system, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
}

TEST_F(MainFormTest, ValueQueriesAnswerPointerSized) {
  TMainForm& form = MakeForm(Services());
  const HWND window = form.Handle();
  EXPECT_EQ(win32::SendGetValue(window, 0), 34);
  EXPECT_EQ(win32::SendGetValue(window, 1), 0);  // no offers module
  EXPECT_EQ(win32::SendGetValue(window, 2), 0);
  // Query 3 answers the current page's window handle, compared at full pointer width.
  EXPECT_EQ(win32::SendGetValue(window, 3), reinterpret_cast<intptr_t>(form.WelcomePage()->Handle()));
  EXPECT_EQ(win32::SendGetValue(window, 5), 0xFAFAFA);
  EXPECT_EQ(win32::SendGetValue(window, 6), 0);
  EXPECT_EQ(win32::SendGetValue(window, 7), 0);

  // 0x101 has a low byte of 1, which becomes the flag read back below even though the send returns
  // 0.
  EXPECT_FALSE(win32::SendSetValue(window, 6, 0x101));  // result 0, but the flag takes the low byte
  EXPECT_EQ(win32::SendGetValue(window, 6), 1);
  win32::SendSetValue(window, 8, 0x100);  // low byte 0: hidden, with the tray icon
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_FALSE(form.Tray()->Visible());
  // A low byte of 1 shows the window and the tray icon again.
  win32::SendSetValue(window, 8, 1);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(form.Tray()->Visible());
}

TEST_F(MainFormTest, OfferCaptionDataIsReadWithItsLengthChecked) {
  TMainForm& form = MakeForm(Services());
  struct Case {
    std::vector<uint8_t> block;
    LRESULT result;
    std::u16string caption;
  };
  // An 8-byte header of kind and length N, then only the first `bytes` bytes of the UTF-16 text,
  // so a block can be built shorter than N promises or with an odd byte count.
  auto block = [](int32_t kind, int32_t length, std::u16string text, size_t bytes) {
    std::vector<uint8_t> data(8);
    memcpy(data.data(), &kind, 4);
    memcpy(data.data() + 4, &length, 4);
    const auto* raw = reinterpret_cast<const uint8_t*>(text.data());
    data.insert(data.end(), raw, raw + bytes);
    return data;
  };
  // The first case traces as follows: N = 10 reads five UTF-16 units, " Offe". The two bytes of
  // the "r" lie beyond N and are ignored, and trimming removes the leading space.
  const Case cases[] = {
      {block(7, 10, u" Offer", 12), 1, u"Offe"},      // N = 10: five characters, trimmed
      {block(7, 5, u"Hello", 5), 1, u"He"},            // 5 bytes: 2 characters
      {block(7, 1, u"H", 1), 1, u""},                  // 1 byte: empty
      {block(7, 100, u"Short", 10), 1, u""},           // longer than the block: absent
      {block(7, 0x7FFFFFFF, u"Big", 6), 1, u""},       // no overflow of 8 + N
      {block(9, 4, u"ab", 4), 0, u""},                 // another kind: nothing
  };
  for (const Case& c : cases) {
    // Reset before each case, so a case expecting an empty caption shows that the form wrote an
    // empty caption rather than keeping the previous one.
    static_cast<vcl::win::TControl&>(form).SetCaption(u"before");
    // cbData is the block's whole size, which is what a length in the header is checked against.
    COPYDATASTRUCT data{77288, static_cast<DWORD>(c.block.size()), const_cast<uint8_t*>(c.block.data())};
    EXPECT_EQ(SendMessageW(form.Handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), c.result);
    if (c.result == 1) {
      EXPECT_EQ(static_cast<vcl::win::TControl&>(form).Caption(), c.caption);
    }
  }
}

TEST_F(MainFormTest, AnotherStubsInstanceMessageBringsTheFormForwardItsOwnDoesNot) {
  TMainForm& form = MakeForm(Services());
  form.Hide();
  // A wParam equal to the form's own handle is ignored, so the hidden form stays hidden; 0x1234
  // below brings it forward.
  SendMessageW(form.Handle(), instanceMessage_, reinterpret_cast<WPARAM>(form.Handle()), 0);
  vcltest::PumpFor(100);
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  SendMessageW(form.Handle(), instanceMessage_, 0x1234, 0);
  vcltest::PumpFor(100);
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
}

TEST_F(MainFormTest, ASilentRunNeverShowsTheForm) {
  TMainForm& form = MakeForm(Services(true));
  // A silent run shows no page, and neither the instance message nor value 8 set to 1 makes the
  // form visible.
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  EXPECT_EQ(form.CurrentPage(), nullptr);
  SendMessageW(form.Handle(), instanceMessage_, 0x1234, 0);
  win32::SendSetValue(form.Handle(), 8, 1);
  vcltest::PumpFor(100);
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
}

}  // namespace
