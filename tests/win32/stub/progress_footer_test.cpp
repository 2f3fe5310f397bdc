// The progress page's footer under Wine: where its status line, bar and cancel button lie, and the
// cancel button's close request.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "Project/Localizer.h"
#include "Pump.h"
#include "Win32ResourceStore.h"
#include "win32/Stub/Frame/ProgressFooter.h"

namespace {

using stub::win::TProgressFrameFooter;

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

  win32::Win32ResourceStore resources_;
  HWND main_ = nullptr;
  vcl::win::TControlPtr<TProgressFrameFooter> footer_;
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

}  // namespace
