// Offers: windows of another program (tests/win32/stub/offer_program) shown inside the setup
// window's page, fitted, kept informed, closed, and the page and the form given back as they were;
// a second offer waits for the first, and shutdown with an offer shown ends.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "OfferProgram.h"
#include "Pump.h"
#include "StubUiFixture.h"
#include "StubValueMessages.h"
#include "Vcl/MainFormPlacement.h"
#include "Vcl/MainFormValues.h"
#include "win32/Stub/Frame/FrameCustomPage.h"
#include "win32/Stub/Frame/FrameFooter.h"
#include "win32/Stub/Offers.h"
#include "win32/Vcl/Form.h"

namespace {

using stub::win::TOffers;
using stubtest::OfferProgram;
using stubtest::WindowPicture;
using vcl::win::Create;
using vcl::win::TControlPtr;

constexpr DWORD kChildTimeoutMs = 60000;

// Two rows over the licence footer, and a row that is hidden already (it must stay hidden).
class OfferSamplePage : public stub::win::TFrameCustomPage {
 public:
  using TFrameCustomPage::TFrameCustomPage;

 protected:
  TControlPtr<vcl::win::TPanel> CreateFooter() override { return Create<stub::win::TFrameFooter>(Handle()); }
  void CreateControls() override {
    for (int32_t height : {70, 40, 30}) {
      stub::frame::TControlSpec row;
      row.Align = vcl::TControlAlign::allTop;
      row.Height = height;
      AddControl<vcl::win::TPanel>(*this, row);
    }
    TFrameCustomPage::CreateControls();
    Controls()[2]->SetVisible(false);
  }
};

// The main form's part in the protocol: its current page by value query 3, the offers window by
// value query 2, its fit around the page (CM_REALIGN) and CM_SHOWFORM.
class OfferHostForm : public vcl::win::TCustomForm {
 public:
  OfferHostForm() : TCustomForm(nullptr) {}
  vcl::win::TControl* Page = nullptr;

  void FitToPage() {
    if (!Page || !Handle()) return;
    RECT window{};
    GetWindowRect(Handle(), &window);
    vcl::TPageFitFacts facts;
    facts.WindowRect = {window.left, window.top, window.right, window.bottom};
    facts.PageSize = {Page->Width(), Page->Height()};
    facts.MonitorRect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const vcl::TPageFit fit = vcl::FitWindowToPage(facts);
    Page->SetLeft(fit.PagePosition.X);
    Page->SetTop(fit.PagePosition.Y);
    SetWindowPos(Handle(), nullptr, fit.WindowRect.Left, fit.WindowRect.Top, fit.WindowRect.Width(),
                 fit.WindowRect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }

 protected:
  const wchar_t* ClassName() const override { return L"TOfferHostForm"; }
  void WndProc(vcl::win::TMessage& message) override {
    if (message.Msg == win32::WM_STUB_GET_VALUE) {
      vcl::TMainFormValueFacts facts;
      facts.CurrentPage = Page ? reinterpret_cast<uintptr_t>(Page->Handle()) : 0;
      message.Result = vcl::MainFormGetValue(static_cast<uint32_t>(message.WParam), FOffers, facts);
      return;
    }
    if (message.Msg == vcl::win::CM_REALIGN) {
      FitToPage();
      message.Result = 0;
      return;
    }
    if (message.Msg == vcl::win::CM_SHOWFORM) {
      if (!IsWindowVisible(Handle())) Show();
      message.Result = 0;
      return;
    }
    TCustomForm::WndProc(message);
  }

 private:
  stub::win::TOffersLink FOffers;
};

// The offer program's exit code, answering the messages it sends to this process's windows
// meanwhile; -1 when it did not end in time.
int Finished(const OfferProgram& offer) {
  vcltest::PumpUntil([&offer] { return offer.Ended(); }, kChildTimeoutMs);
  return offer.ExitCode();
}

class OffersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win32::RegisterStubValueMessages();
    form_ = Create<OfferHostForm>();
    form_->SetBounds(40, 40, 551, 300);
    page_ = Create<OfferSamplePage>(form_->Handle());
    page_->SetWidth(549);
    form_->Page = page_.get();
    page_->Show();
    form_->Show();
    vcltest::PumpFor(200);
    form_->FitToPage();
    vcltest::PumpFor(100);
    TOffers::Init(form_->Handle(), {nullptr, nullptr, [this](HWND page) -> vcl::win::TControl* {
                                      return page == page_->Handle() ? page_->Footer() : nullptr;
                                    }});
  }
  void TearDown() override {
    TOffers::Done();
    form_->Page = nullptr;
    page_.reset();
    form_.reset();
    vcltest::PumpPending();
  }

  // Every window of the form, where it lies and whether it shows, and the form's size: what an
  // offer must give back.
  WindowPicture Picture() const { return WindowPicture::Of(form_->Handle()); }

  std::wstring MainWindowArgument() const {
    return std::to_wstring(reinterpret_cast<uintptr_t>(form_->Handle()));
  }
  bool WaitForOfferShown(bool shown) {
    return vcltest::PumpUntil([shown] { return TOffers::MainFormOffers().OfferShown() == shown; }, kChildTimeoutMs);
  }

  stubui::ScopedLocalizer localizer_;
  TControlPtr<OfferHostForm> form_;
  TControlPtr<OfferSamplePage> page_;
};

TEST_F(OffersTest, OfferIsEmbeddedFittedKeptInformedAndTheWindowComesBackAsItWas) {
  const WindowPicture before = Picture();
  const size_t children = page_->Controls().size();
  OfferProgram offer(L"full " + MainWindowArgument() + L" 1500");
  ASSERT_TRUE(offer.Started());

  ASSERT_TRUE(WaitForOfferShown(true));
  vcltest::PumpFor(300);
  // The container is the page's first child and shows the offer; the rows are hidden, the footer
  // stays, the form is as wide as the offer plus its frame.
  ASSERT_EQ(page_->Controls().size(), children + 1);
  vcl::win::TControl* container = page_->Controls().front();
  EXPECT_TRUE(container->Visible());
  EXPECT_EQ(container->Width(), 420);
  EXPECT_EQ(container->Height(), 210);
  EXPECT_FALSE(page_->Controls()[1]->Visible());
  EXPECT_FALSE(page_->Controls()[2]->Visible());
  EXPECT_TRUE(page_->Footer()->Visible());
  EXPECT_NE(GetWindow(container->Handle(), GW_CHILD), nullptr);
  EXPECT_EQ(Picture().formSize.cx, 422);
  EXPECT_EQ(page_->Height(), 210 + page_->Footer()->Height());
  const HWND containerWindow = container->Handle();

  EXPECT_EQ(Finished(offer), 0);
  ASSERT_TRUE(WaitForOfferShown(false));
  vcltest::PumpFor(200);
  // The container went with its window and timer; the page and the form are as before.
  EXPECT_FALSE(IsWindow(containerWindow));
  EXPECT_EQ(page_->Controls().size(), children);
  EXPECT_EQ(before.Difference(Picture()), "");
}

TEST_F(OffersTest, SecondOfferWaitsForTheFirstWhoseRequestsStillGetThrough) {
  const WindowPicture before = Picture();
  // The first offer holds the window for two seconds, then resizes and closes itself through the
  // offers thread, which is waiting meanwhile with the second offer's show request.
  OfferProgram first(L"full " + MainWindowArgument() + L" 2000");
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(WaitForOfferShown(true));
  OfferProgram second(L"full " + MainWindowArgument() + L" 0");
  ASSERT_TRUE(second.Started());

  EXPECT_EQ(Finished(first), 0);
  EXPECT_EQ(Finished(second), 0);
  ASSERT_TRUE(WaitForOfferShown(false));
  vcltest::PumpFor(200);
  EXPECT_EQ(before.Difference(Picture()), "");
}

TEST_F(OffersTest, ShutdownWithAnOfferShownGivesItBackAndRefusesTheWaitingRequest) {
  const WindowPicture before = Picture();
  OfferProgram shown(L"hold " + MainWindowArgument());
  ASSERT_TRUE(shown.Started());
  ASSERT_TRUE(WaitForOfferShown(true));

  const std::wstring eventName = L"GearwiseOfferAsking" + std::to_wstring(GetCurrentProcessId());
  HANDLE asking = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
  ASSERT_NE(asking, nullptr);
  OfferProgram waiting(L"refused " + MainWindowArgument() + L" " + eventName);
  ASSERT_TRUE(waiting.Started());
  EXPECT_TRUE(vcltest::PumpUntil([asking] { return WaitForSingleObject(asking, 0) == WAIT_OBJECT_0; }, kChildTimeoutMs));
  CloseHandle(asking);
  vcltest::PumpFor(200);  // its request is waiting on the offers thread now

  TOffers::Done();
  EXPECT_FALSE(TOffers::Initialized());
  EXPECT_EQ(Finished(shown), 0);    // closed by the setup: modal result 2, not by its own request
  EXPECT_EQ(Finished(waiting), 0);  // answered 0
  vcltest::PumpFor(200);
  EXPECT_EQ(before.Difference(Picture()), "");
}

TEST_F(OffersTest, AnOfferWhoseProgramEndsIsClosedAndTheNextOneIsShown) {
  const WindowPicture before = Picture();
  OfferProgram gone(L"vanish " + MainWindowArgument());
  ASSERT_TRUE(gone.Started());
  ASSERT_TRUE(WaitForOfferShown(true));
  EXPECT_EQ(Finished(gone), 0);
  // The next update tick finds the window gone and gives the page back.
  ASSERT_TRUE(WaitForOfferShown(false));
  vcltest::PumpFor(200);
  EXPECT_EQ(before.Difference(Picture()), "");

  OfferProgram next(L"full " + MainWindowArgument() + L" 0");
  ASSERT_TRUE(next.Started());
  EXPECT_EQ(Finished(next), 0);
}

TEST_F(OffersTest, ValueQueryTwoIsTheOffersWindowAndNothingBeforeInit) {
  EXPECT_EQ(SendMessageW(form_->Handle(), win32::WM_STUB_GET_VALUE, vcl::kValueOffersWindow, 0),
            reinterpret_cast<LRESULT>(TOffers::OffersWindow()));
  EXPECT_TRUE(IsWindow(TOffers::OffersWindow()));
  TOffers::Done();
  EXPECT_EQ(SendMessageW(form_->Handle(), win32::WM_STUB_GET_VALUE, vcl::kValueOffersWindow, 0), 0);
  // Closing with nothing shown, and after Done, changes nothing.
  const WindowPicture before = Picture();
  TOffers::CloseOffer(2, false);
  EXPECT_EQ(before.Difference(Picture()), "");
}

}  // namespace
