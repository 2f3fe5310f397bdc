// The welcome page on the shipped pictures, font and texts: its title and offer check box by the
// configuration, the buttons lined up by the layout rule through language changes, Start deciding
// the offer and Cancel going through the form's close request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pump.h"
#include "ScopedRegistryCleanup.h"
#include "StubUiFixture.h"
#include "win32/Stub/Frame/FrameWelcome.h"

namespace {

using stub::win::TFrameWelcome;
using stub::win::TWelcomeSettings;
using vcl::win::Create;
using vcl::win::TControlPtr;

// A shown host window standing in for the main form: records the system commands it gets.
UINT gLastSysCommand = 0;
// Stores the system command with its low four bits masked off, since Windows uses those bits
// internally. Returning 0 keeps the default handling from running, so an SC_CLOSE never closes the
// shared host.
LRESULT CALLBACK HostProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SYSCOMMAND) {
    gLastSysCommand = static_cast<UINT>(wParam & 0xFFF0);
    return 0;
  }
  return DefWindowProcW(window, msg, wParam, lParam);
}

class FrameWelcomeTest : public ::testing::Test {
 protected:
  // One host serves the whole suite, created already visible (WS_VISIBLE) so the pages on it
  // paint. Every test fails in SetUp if creation returned null.
  static void SetUpTestSuite() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = HostProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"StubWelcomeTestHost";
    RegisterClassExW(&windowClass);
    host_ = CreateWindowExW(0, L"StubWelcomeTestHost", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 50, 50, 551, 300,
                            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  static void TearDownTestSuite() { DestroyWindow(host_); }
  void SetUp() override {
    ASSERT_NE(host_, nullptr);
    // Cleared per test, so a test sees only the commands its own clicks cause.
    gLastSysCommand = 0;
  }

  // Settings are taken by value and moved into the page. The 300 ms pump lets the first paints
  // settle the auto sizes before a test measures anything.
  TControlPtr<TFrameWelcome> MakePage(TWelcomeSettings settings) {
    auto page = Create<TFrameWelcome>(host_, std::move(settings));
    page->SetBounds(1, 35, 549, 200);
    page->Show();
    vcltest::PumpFor(300);  // paints, and with them the auto sizes and the layout
    return page;
  }
  // Sends move, down and up synchronously at the control's centre. It then pumps what is pending,
  // so work queued by the click runs before the test checks.
  static void Click(vcl::win::TControl& control) {
    const LPARAM centre = MAKELPARAM(control.Width() / 2, control.Height() / 2);
    SendMessageW(control.Handle(), WM_MOUSEMOVE, 0, centre);
    SendMessageW(control.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, centre);
    SendMessageW(control.Handle(), WM_LBUTTONUP, 0, centre);
    vcltest::PumpPending();
  }
  // The layout rule: Start is the panel's width less 125, and Cancel starts 10 pixels past Start's
  // right edge. With a 400-wide panel, Start is 275 wide and Cancel's Left is Start's Left + 285.
  static void ExpectButtonsLaidOut(const TFrameWelcome& page) {
    EXPECT_EQ(page.StartButton()->Width(), page.ButtonPanel()->Width() - 125);
    EXPECT_EQ(page.CancelButton()->Left(), page.StartButton()->Left() + page.StartButton()->Width() + 10);
  }

  // A member, so each test inits the localizer in its constructor and calls Done when the fixture
  // goes.
  stubui::ScopedLocalizer localizer_;
  static HWND host_;
};
HWND FrameWelcomeTest::host_ = nullptr;

TEST_F(FrameWelcomeTest, TitleAndOfferCheckBoxFollowTheConfiguration) {
  struct Case {
    const char16_t* device;
    bool offerEnabled;
    uint8_t buildType;
    std::u16string_view titleKey;
    bool checkBox;
    bool offerAfter;
  };
  // Field order follows the settings: device, offer enabled, a flag, build type, pointer to the
  // offer decision. A device name selects the with-device title. The cnet build type removes the
  // check box even with the offer enabled.
  const Case cases[] = {
      {u"", true, 3, stub::frame::kWelcomeTitleKey, true, true},
      {u"HP LaserJet 1020 Printer", false, 3, stub::frame::kWelcomeTitleWithDeviceKey, false, false},
      {u"", true, stub::frame::kBuildTypeCnet, stub::frame::kWelcomeTitleKey, false, false},  // cnet: no offer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offer " << c.offerEnabled << ", class " << int(c.buildType));
    bool configured = c.offerEnabled;
    // The page gets a pointer to `configured`, so its decision about the offer lands in this
    // local.
    auto page = MakePage({c.device, c.offerEnabled, true, c.buildType, &configured});
    EXPECT_EQ(page->Title()->Name(), c.titleKey);
    EXPECT_EQ(page->Title()->Caption(), stubui::Text(c.titleKey));
    EXPECT_EQ(page->OfferCheckBox() != nullptr, c.checkBox);
    if (page->OfferCheckBox()) {
      EXPECT_TRUE(page->OfferCheckBox()->Checked());
    }
    // In the cnet case `configured` starts true and ends false, so the page clears the offer on
    // creation, before any click.
    EXPECT_EQ(configured, c.offerAfter);
    EXPECT_EQ(page->StartButton()->Caption(), stubui::Text(stub::frame::kStartButtonKey));
    EXPECT_EQ(page->ProductImage()->Height(), 120);
    ExpectButtonsLaidOut(*page);
  }
}

TEST_F(FrameWelcomeTest, StartDecidesTheOfferFromTheCheckBoxThenStarts) {
  bool configured = true;
  auto page = MakePage({u"", true, true, 3, &configured});
  int starts = 0;
  page->SetOnStartInstall([&](stub::win::TFrameCustomPage& sender) {
    EXPECT_EQ(&sender, page.get());
    EXPECT_FALSE(configured);  // decided before the start handler runs
    ++starts;
  });
  // Unchecks the box. Start below must then write false into `configured` before it calls the
  // handler, which checks exactly that.
  Click(*page->OfferCheckBox());
  EXPECT_FALSE(page->OfferCheckBox()->Checked());
  Click(*page->StartButton());
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(page->OfferEnabled());
}

TEST_F(FrameWelcomeTest, CancelAsksTheFormToCloseAndNeverClosesItself) {
  auto page = MakePage({});
  Click(*page->CancelButton());
  vcltest::PumpFor(50);
  EXPECT_EQ(gLastSysCommand, static_cast<UINT>(SC_CLOSE));
  // Cancel only sends SC_CLOSE to the host, whose procedure swallows it, so the page stays
  // visible.
  EXPECT_TRUE(IsWindowVisible(page->Handle()));
}

TEST_F(FrameWelcomeTest, ButtonPanelFollowsTheTitleBothWays) {
  auto page = MakePage({});
  // A short title leaves room: the buttons move down to the picture's lower part.
  page->Title()->SetCaption(u"Hi");
  // A new caption needs a pump before the layout follows it.
  vcltest::PumpFor(200);
  const int32_t lowered = page->ButtonPanel()->Margins().Top();
  EXPECT_GT(lowered, stub::frame::kButtonPanelTopMargin);
  // A long title pushes them down by itself, and the margin goes back to its own 5.
  std::u16string longTitle;
  // Eight sentences, enough to wrap the title into many lines in the right column.
  for (int line = 0; line < 8; ++line) longTitle += u"A line of title text that fills the right column. ";
  page->Title()->SetCaption(longTitle);
  vcltest::PumpFor(200);
  EXPECT_EQ(page->ButtonPanel()->Margins().Top(), stub::frame::kButtonPanelTopMargin);
  EXPECT_GE(page->ButtonPanel()->Top(), page->Title()->Top() + page->Title()->Height());
  ExpectButtonsLaidOut(*page);
}

TEST_F(FrameWelcomeTest, LanguageChangeReTextsEveryControlAndLaysTheButtonsOutAgain) {
  // Marks the General.Language value of that key for cleanup when the test ends. The language
  // switch below runs through the localizer's registry access.
  ScopedRegistryCleanup cleanup(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Lumivane\\Gearwise\\2.x\\Settings", {L"General.Language"});
  bool configured = true;
  auto page = MakePage({u"", true, false, 3, &configured});
  const std::u16string englishStart = page->StartButton()->Caption();
  project::TLocalizer::SetLanguage(u"DEU");
  // The page is re-texted by sending it CM_LOCALIZE explicitly after the switch.
  page->Perform(vcl::win::CM_LOCALIZE, 0, 0);
  vcltest::PumpFor(200);
  EXPECT_NE(page->StartButton()->Caption(), englishStart);
  const std::vector<vcl::win::TControl*> texts{page->Title(), page->ProductLogo(), page->StartButton(),
                                               page->CancelButton(), page->OfferCheckBox()};
  // Each control's caption must equal the table text under its own name, so the control names
  // serve as the keys.
  for (vcl::win::TControl* control : texts)
    EXPECT_EQ(control->Caption(), stubui::Text(control->Name()));
  ExpectButtonsLaidOut(*page);
  // Switches back to English, so later tests see English texts.
  project::TLocalizer::SetLanguage(u"ENU");
}

}  // namespace
