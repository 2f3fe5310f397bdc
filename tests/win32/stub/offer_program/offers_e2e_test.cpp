// Offers against the built stub, end to end: the stub runs as its own process (with the local
// stand-in of the vendor's services), and the offer program (offer_program.exe, beside this test)
// finds its offers window through the main window's value query 2, as an offer of another program
// would.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "OfferProgram.h"
#include "StubProcess.h"
#include "StubWindows.h"
#include "VendorService.h"

namespace {

using stubtest::OfferEmbedded;
using stubtest::OfferProgram;
using stubtest::StubProcess;
using stubtest::VendorService;
using stubtest::WaitFor;
using stubtest::WindowPicture;

constexpr DWORD kProgramTimeoutMs = 60000;
constexpr wchar_t kStubDevKey[] = L"SOFTWARE\\Lumivane\\Gearwise\\StubDev";

// A value of the test build's StubDev key, removed again at the end of the scope.
class ScopedStubDevValue {
 public:
  ScopedStubDevValue(const wchar_t* name, const std::wstring& text) : name_(name) {
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, kStubDevKey, name, REG_SZ, text.c_str(),
                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  ~ScopedStubDevValue() { RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kStubDevKey, name_); }
  ScopedStubDevValue(const ScopedStubDevValue&) = delete;
  ScopedStubDevValue& operator=(const ScopedStubDevValue&) = delete;

 private:
  const wchar_t* name_;
};

class OffersEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (VendorService::Url().empty()) GTEST_SKIP() << "needs the local vendor service (GEARWISE_VENDOR_URL)";
    ASSERT_TRUE(VendorService::Control(R"({"cmd":"reset"})"));
  }
  // The stub's main form once it shows its first page, laid out, with its offers window: the main
  // form runs the offers module from its creation on (value query 2).
  static HWND ShownForm(const StubProcess& stub) {
    HWND form = stubtest::WaitForShownForm(stub);
    if (!form) {
      ADD_FAILURE() << "the setup window did not show";
      return nullptr;
    }
    if (!OffersWindow(form)) {
      ADD_FAILURE() << "the main form answers no offers window (value query 2)";
      return nullptr;
    }
    return form;
  }
  // The offers window the stub's main form answers to value query 2; 0 when it has none.
  static HWND OffersWindow(HWND form) {
    const UINT getValue = RegisterWindowMessageW(L"TStubUtils-{90C192CF-D3AC-44AF-8F21-DDB66CAD4A26}");
    return reinterpret_cast<HWND>(SendMessageW(form, getValue, 2, 0));
  }
  static size_t HitsNamed(const std::string& action) {
    size_t count = 0;
    for (const auto& hit : VendorService::Hits())
      if (hit.fields.count("ea") && hit.fields.at("ea") == action) ++count;
    return count;
  }
};

TEST_F(OffersEndToEndTest, AnOfferIsShownResizedAndClosedAndTheWindowComesBackExactlyAsItWas) {
  StubProcess stub;
  ASSERT_TRUE(stub.Started());
  HWND form = ShownForm(stub);
  ASSERT_NE(form, nullptr);
  const WindowPicture before = WindowPicture::Of(form);

  // Shown for 1.5 s (the program counts the updates), resized twice (the form takes the new width
  // and keeps its height), then closed by its own request.
  OfferProgram offer(L"full 0 1500");
  ASSERT_TRUE(offer.Started());
  EXPECT_TRUE(WaitFor([&] { return OfferEmbedded(form) || offer.Ended(); }, kProgramTimeoutMs));
  EXPECT_EQ(offer.WaitExitCode(kProgramTimeoutMs), 0);
  Sleep(500);
  const WindowPicture after = WindowPicture::Of(form);
  EXPECT_EQ(before.Difference(after), "");

  PostMessageW(form, WM_CLOSE, 0, 0);
  EXPECT_EQ(stub.WaitExit(), 0u);
}

TEST_F(OffersEndToEndTest, TheCloseButtonClosesOnlyTheOfferAndClosingTheSetupClosesItsOfferFirst) {
  StubProcess stub;
  ASSERT_TRUE(stub.Started());
  HWND form = ShownForm(stub);
  ASSERT_NE(form, nullptr);

  // The caption's close button while an offer is shown: only the offer closes (modal result 2, not
  // by its own request), without the close question.
  OfferProgram first(L"hold 0");
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(WaitFor([&] { return OfferEmbedded(form); }, kProgramTimeoutMs));
  PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(first.WaitExitCode(kProgramTimeoutMs), 0);
  EXPECT_TRUE(IsWindowVisible(form));

  // The setup closes with an offer shown: the offer is given back first, the setup reports its
  // cancel and ends in time.
  OfferProgram second(L"hold 0");
  ASSERT_TRUE(second.Started());
  ASSERT_TRUE(WaitFor([&] { return OfferEmbedded(form); }, kProgramTimeoutMs));
  PostMessageW(form, WM_CLOSE, 0, 0);
  EXPECT_EQ(stub.WaitExit(), 0u);
  EXPECT_EQ(second.WaitExitCode(kProgramTimeoutMs), 0);
  EXPECT_EQ(HitsNamed("install_cancel"), 1u);
}

TEST_F(OffersEndToEndTest, StartWithAnOfferOnTheWelcomePageGivesItBackAndShowsTheProgressPage) {
  // The download goes to the local service (which has no such file): the page change is what counts.
  const ScopedStubDevValue downloadBase(L"DownloadBase", VendorService::Url());
  StubProcess stub;
  ASSERT_TRUE(stub.Started());
  HWND form = ShownForm(stub);
  ASSERT_NE(form, nullptr);
  HWND start = stubtest::WaitForStartButton(form);
  ASSERT_NE(start, nullptr);

  // Shown on the welcome page, it hides the page's buttons; Start still reaches the page (the
  // default button answers Enter), here as a click on the hidden button.
  OfferProgram offer(L"hold 0");
  ASSERT_TRUE(offer.Started());
  ASSERT_TRUE(WaitFor([&] { return OfferEmbedded(form); }, kProgramTimeoutMs));
  ASSERT_FALSE(IsWindowVisible(start));
  ASSERT_TRUE(stubtest::ClickControl(start));

  // The offer is given back (modal result 2, not by its request) and the progress page shows whole.
  EXPECT_EQ(offer.WaitExitCode(kProgramTimeoutMs), 0);
  HWND progress = stubtest::WaitForDescendant(form, L"TFrameProgress", 20000);
  ASSERT_NE(progress, nullptr);
  EXPECT_FALSE(OfferEmbedded(form));
  EXPECT_NE(stubtest::WaitForDescendant(progress, L"TProgressFrameFooter", 5000), nullptr);
  EXPECT_NE(stubtest::WaitForDescendant(progress, L"TProgressContent", 5000), nullptr);
  EXPECT_TRUE(IsWindowVisible(form));
  stub.Kill();
}

}  // namespace
