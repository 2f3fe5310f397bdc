// Offers: windows of another program (tests/win32/stub/offer_program) shown inside the setup
// window's page, fitted, kept informed, closed, and the page and the form given back as they were;
// a second offer waits for the first, and shutdown with an offer shown ends.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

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

// An offer program run with its arguments; its exit code once it has ended.
class OfferProgram {
 public:
  explicit OfferProgram(const std::wstring& arguments) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring exe(path, length);
    exe = exe.substr(0, exe.find_last_of(L"\\/") + 1) + L"offer_program.exe";
    std::wstring commandLine = L"\"" + exe + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process)) {
      CloseHandle(process.hThread);
      FProcess = process.hProcess;
    }
  }
  ~OfferProgram() {
    if (!FProcess) return;
    if (WaitForSingleObject(FProcess, 0) == WAIT_TIMEOUT) TerminateProcess(FProcess, 99);
    CloseHandle(FProcess);
  }
  OfferProgram(const OfferProgram&) = delete;
  OfferProgram& operator=(const OfferProgram&) = delete;

  bool Started() const { return FProcess != nullptr; }
  bool Ended() const { return WaitForSingleObject(FProcess, 0) == WAIT_OBJECT_0; }
  // Answers the messages the program sends meanwhile; -1 when it did not end in time.
  int ExitCode(DWORD timeoutMs = kChildTimeoutMs) const {
    if (!vcltest::PumpUntil([this] { return Ended(); }, timeoutMs)) return -1;
    DWORD code = 0;
    GetExitCodeProcess(FProcess, &code);
    return static_cast<int>(code);
  }

 private:
  HANDLE FProcess = nullptr;
};

// What the page and the form look like: what an offer must give back.
struct PageSnapshot {
  vcl::TRect pageBounds;
  std::vector<bool> visible;
  size_t children = 0;
  SIZE formSize{};

  bool operator==(const PageSnapshot& other) const {
    return pageBounds == other.pageBounds && visible == other.visible && children == other.children &&
           formSize.cx == other.formSize.cx && formSize.cy == other.formSize.cy;
  }
};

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

  PageSnapshot Snapshot() const {
    PageSnapshot snapshot;
    snapshot.pageBounds = page_->WindowRect();
    for (vcl::win::TControl* child : page_->Controls()) snapshot.visible.push_back(child->Visible());
    snapshot.children = page_->Controls().size();
    RECT window{};
    GetWindowRect(form_->Handle(), &window);
    snapshot.formSize = {window.right - window.left, window.bottom - window.top};
    return snapshot;
  }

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
  const PageSnapshot before = Snapshot();
  OfferProgram offer(L"full " + MainWindowArgument() + L" 1500");
  ASSERT_TRUE(offer.Started());

  ASSERT_TRUE(WaitForOfferShown(true));
  vcltest::PumpFor(300);
  // The container is the page's first child and shows the offer; the rows are hidden, the footer
  // stays, the form is as wide as the offer plus its frame.
  ASSERT_EQ(page_->Controls().size(), before.children + 1);
  vcl::win::TControl* container = page_->Controls().front();
  EXPECT_TRUE(container->Visible());
  EXPECT_EQ(container->Width(), 420);
  EXPECT_EQ(container->Height(), 210);
  EXPECT_FALSE(page_->Controls()[1]->Visible());
  EXPECT_FALSE(page_->Controls()[2]->Visible());
  EXPECT_TRUE(page_->Footer()->Visible());
  EXPECT_NE(GetWindow(container->Handle(), GW_CHILD), nullptr);
  EXPECT_EQ(Snapshot().formSize.cx, 422);
  EXPECT_EQ(page_->Height(), 210 + page_->Footer()->Height());
  const HWND containerWindow = container->Handle();

  EXPECT_EQ(offer.ExitCode(), 0);
  ASSERT_TRUE(WaitForOfferShown(false));
  vcltest::PumpFor(200);
  // The container went with its window and timer; the page and the form are as before.
  EXPECT_FALSE(IsWindow(containerWindow));
  const PageSnapshot after = Snapshot();
  EXPECT_EQ(after.pageBounds, before.pageBounds);
  EXPECT_EQ(after.visible, before.visible);
  EXPECT_EQ(after.children, before.children);
  EXPECT_EQ(after.formSize.cx, before.formSize.cx);
  EXPECT_EQ(after.formSize.cy, before.formSize.cy);
}

TEST_F(OffersTest, SecondOfferWaitsForTheFirstWhoseRequestsStillGetThrough) {
  const PageSnapshot before = Snapshot();
  // The first offer holds the window for two seconds, then resizes and closes itself through the
  // offers thread, which is waiting meanwhile with the second offer's show request.
  OfferProgram first(L"full " + MainWindowArgument() + L" 2000");
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(WaitForOfferShown(true));
  OfferProgram second(L"full " + MainWindowArgument() + L" 0");
  ASSERT_TRUE(second.Started());

  EXPECT_EQ(first.ExitCode(), 0);
  EXPECT_EQ(second.ExitCode(), 0);
  ASSERT_TRUE(WaitForOfferShown(false));
  vcltest::PumpFor(200);
  EXPECT_TRUE(Snapshot() == before);
}

TEST_F(OffersTest, ShutdownWithAnOfferShownGivesItBackAndRefusesTheWaitingRequest) {
  const PageSnapshot before = Snapshot();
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
  EXPECT_EQ(shown.ExitCode(), 0);    // closed by the setup: modal result 2, not by its own request
  EXPECT_EQ(waiting.ExitCode(), 0);  // answered 0
  vcltest::PumpFor(200);
  EXPECT_TRUE(Snapshot() == before);
}

TEST_F(OffersTest, AnOfferWhoseProgramEndsIsClosedAndTheNextOneIsShown) {
  const PageSnapshot before = Snapshot();
  OfferProgram gone(L"vanish " + MainWindowArgument());
  ASSERT_TRUE(gone.Started());
  ASSERT_TRUE(WaitForOfferShown(true));
  EXPECT_EQ(gone.ExitCode(), 0);
  // The next update tick finds the window gone and gives the page back.
  ASSERT_TRUE(WaitForOfferShown(false));
  vcltest::PumpFor(200);
  EXPECT_TRUE(Snapshot() == before);

  OfferProgram next(L"full " + MainWindowArgument() + L" 0");
  ASSERT_TRUE(next.Started());
  EXPECT_EQ(next.ExitCode(), 0);
}

TEST_F(OffersTest, ValueQueryTwoIsTheOffersWindowAndNothingBeforeInit) {
  EXPECT_EQ(SendMessageW(form_->Handle(), win32::WM_STUB_GET_VALUE, vcl::kValueOffersWindow, 0),
            reinterpret_cast<LRESULT>(TOffers::OffersWindow()));
  EXPECT_TRUE(IsWindow(TOffers::OffersWindow()));
  TOffers::Done();
  EXPECT_EQ(SendMessageW(form_->Handle(), win32::WM_STUB_GET_VALUE, vcl::kValueOffersWindow, 0), 0);
  // Closing with nothing shown, and after Done, changes nothing.
  const PageSnapshot before = Snapshot();
  TOffers::CloseOffer(2, false);
  EXPECT_TRUE(Snapshot() == before);
}

}  // namespace
