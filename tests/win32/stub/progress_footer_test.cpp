// The progress page's footer under Wine: where its status line, bar and cancel button lie, the
// cancel button's close request, and the engine's notifications reaching the footer on the UI
// thread only, in order, and never after the page has let go of them.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "Project/Localizer.h"
#include "Pump.h"
#include "Stub/Frame/ProgressStatus.h"
#include "Stub/uInstaller.h"
#include "Win32ResourceStore.h"
#include "win32/Stub/Frame/ProgressFooter.h"
#include "win32/Stub/Frame/ProgressMessages.h"

namespace {

using stub::win::TProgressFrameFooter;
using stub::win::TProgressMessages;

constexpr int32_t kFooterWidth = 549;

std::u16string Text(std::u16string_view key) {
  return project::TLocalizer::GetStringsTable()->GetValueByName(std::u16string(key));
}

// A stand-in for the main window: records the system commands it receives.
std::vector<WPARAM> g_sysCommands;
LRESULT CALLBACK MainWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SYSCOMMAND) {
    g_sysCommands.push_back(wParam);
    return 0;
  }
  return DefWindowProcW(window, msg, wParam, lParam);
}

class ProgressFooterTest : public testing::Test {
 protected:
  void SetUp() override {
    project::TLocalizer::Init({&resources_, nullptr, nullptr, nullptr, nullptr}, {});
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ProgressFooterTestMain";
    RegisterClassExW(&windowClass);
    main_ = CreateWindowExW(0, windowClass.lpszClassName, L"main", WS_POPUP | WS_CLIPCHILDREN, 0, 0, kFooterWidth, 68,
                            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    footer_ = vcl::win::Create<TProgressFrameFooter>(main_, main_);
    footer_->SetBounds(0, 0, kFooterWidth, 68);
    footer_->CreateControls();
    footer_->Perform(vcl::win::CM_LOCALIZE, 0, 0);
    footer_->Realign();
    vcltest::PumpPending();
    g_sysCommands.clear();
  }
  void TearDown() override {
    footer_.reset();
    DestroyWindow(main_);
    vcltest::PumpPending();
    project::TLocalizer::Done();
  }

  std::unique_ptr<TProgressMessages> MakeMessages() {
    return std::make_unique<TProgressMessages>(
        *footer_, [](std::u16string_view key) { return Text(key); }, [this] { ++installerRunningCleared_; });
  }

  win32::Win32ResourceStore resources_;
  HWND main_ = nullptr;
  vcl::win::TControlPtr<TProgressFrameFooter> footer_;
  int installerRunningCleared_ = 0;
};

TEST_F(ProgressFooterTest, StatusLineAboveTheBarAndCancelAtTheRightEdge) {
  EXPECT_EQ(footer_->ProgressLabel().WindowRect(), (vcl::TRect{32, 5, 399, 37}));
  EXPECT_EQ(footer_->ProgressBar().WindowRect(), (vcl::TRect{32, 40, 399, 52}));
  EXPECT_EQ(footer_->CancelButton().WindowRect(), (vcl::TRect{424, 12, 539, 57}));
  EXPECT_EQ(footer_->ProgressLabel().Caption(), u"...");
  EXPECT_EQ(footer_->CancelButton().Caption(), Text(u"MSG_WELCOME_CANCEL_BUTTON"));

  footer_->SetWidth(600);
  footer_->Realign();
  EXPECT_EQ(footer_->CancelButton().WindowRect().Left, 600 - 125);
}

TEST_F(ProgressFooterTest, CancelAsksTheMainWindowToCloseUntilTheInstallationBegins) {
  footer_->CancelButton().Click();
  EXPECT_TRUE(g_sysCommands.empty()) << "posted, not sent from inside the click";
  vcltest::PumpPending();
  EXPECT_EQ(g_sysCommands, (std::vector<WPARAM>{SC_CLOSE}));

  footer_->DisableCancel();
  EXPECT_FALSE(footer_->CancelButton().Enabled());
  EXPECT_EQ(footer_->CancelButton().Font().Color, 0x9F9F9F);
}

struct WorkerArgs {
  std::function<void(const stub::TWMInstallMessage&)> handler;
  std::vector<stub::TWMInstallMessage> messages;
};

DWORD WINAPI NotifyFromWorker(void* param) {
  auto* args = static_cast<WorkerArgs*>(param);
  for (const auto& message : args->messages) args->handler(message);
  return 0;
}

void RunWorker(WorkerArgs& args) {
  HANDLE thread = CreateThread(nullptr, 0, NotifyFromWorker, &args, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  WaitForSingleObject(thread, 5000);
  CloseHandle(thread);
}

TEST_F(ProgressFooterTest, WorkerNotificationsReachTheFooterOnTheUiThreadInOrder) {
  auto messages = MakeMessages();
  messages->BeginInstallation();
  EXPECT_EQ(footer_->ProgressLabel().Caption(), u"Loading program files...");

  int32_t state = stub::isDownloading;
  WorkerArgs args{messages->StatusHandler([&state] { return state; }), {}};
  for (uint8_t percent : {10, 30, 57}) args.messages.push_back({stub::iatDownloading, percent, u""});
  RunWorker(args);
  EXPECT_EQ(footer_->ProgressBar().Position(), 0) << "nothing is touched on the worker";
  vcltest::PumpUntil([&] { return footer_->ProgressBar().Position() == 57; }, 2000);
  EXPECT_EQ(footer_->ProgressBar().Position(), 57);
  EXPECT_EQ(footer_->ProgressLabel().Caption(), u"Loading program files...");
  EXPECT_TRUE(footer_->CancelButton().Enabled());

  // Paused: the line says so and the bar stays.
  state = stub::isStopped;
  args.messages = {{stub::iatDownloading, 80, u""}};
  RunWorker(args);
  vcltest::PumpPending();
  EXPECT_EQ(footer_->ProgressBar().Position(), 57);
  EXPECT_EQ(footer_->ProgressLabel().Caption(), stub::frame::StatusLineCaption(Text(u"MSG_PROGRESS_STATUS_PAUSED")));

  // The full installer's report shows alone with a full bar; cancelling is over.
  state = stub::isInstalling;
  args.messages = {{stub::iatInstall, 20, u"Copying driver files (2 of 7)"}, {stub::iatDoneInstall, 100, u""}};
  RunWorker(args);
  messages->ApplyPending();
  EXPECT_EQ(footer_->ProgressBar().Position(), 100);
  EXPECT_FALSE(footer_->CancelButton().Enabled());
  EXPECT_EQ(installerRunningCleared_, 1);
  EXPECT_EQ(footer_->ProgressLabel().Caption(), Text(u"MSG_PROGRESS_STATUS_FINALIZING"));
}

TEST_F(ProgressFooterTest, AClosedRoadAppliesNothingAndAHandlerThatOutlivesThePageIsHarmless) {
  auto messages = MakeMessages();
  std::function<void(const stub::TWMInstallMessage&)> handler = messages->StatusHandler(nullptr);
  handler({stub::iatDownloading, 40, u""});
  messages->Close();  // the page goes: the records under way are dropped
  vcltest::PumpPending();
  EXPECT_EQ(footer_->ProgressBar().Position(), 0);

  messages.reset();
  handler({stub::iatDownloading, 60, u""});
  vcltest::PumpPending();
  EXPECT_EQ(footer_->ProgressBar().Position(), 0);
}

}  // namespace
