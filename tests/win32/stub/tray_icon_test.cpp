// The setup's tray icon under Wine: the shell accepts it, its callbacks toggle the window once per
// click and open the menu (never twice at once), the menu follows the engine's state and posts the
// form's commands, the tooltip follows the page and is cut for the shell, a shell restart and a
// language switch are followed.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "HostWindow.h"
#include "Pump.h"
#include "Watchdog.h"
#include "Stub/InstallMessage.h"
#include "win32/Stub/MainTrayIcon.h"
#include "win32/Vcl/ToolkitMessages.h"

namespace {

using stub::win::TMainTrayIcon;

// The form as the tray icon sees it: state facts, a text table, toggles counted, commands kept.
class FakeOwner : public stub::win::IMainTrayIconOwner {
 public:
  FakeOwner() {
    SetWindowLongPtrW(FWindow.Handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    texts = {{u"MSG_MAIN_WINDOW_TITLE", u"<b>Gearwise</b> Setup"},
             {u"MSG_TRAY_MENU_COMMAND_SHOW", u"Show"},
             {u"MSG_TRAY_MENU_COMMAND_HIDE", u"Hide"},
             {u"MSG_TRAY_MENU_COMMAND_PAUSE", u"Pause"},
             {u"MSG_TRAY_MENU_COMMAND_RESUME", u"Resume"},
             {u"MSG_TRAY_MENU_COMMAND_EXIT", u"Exit"},
             {u"MSG_PROGRESS_STATUS_DOWNLOADING", u"Downloading %s"},
             {u"MSG_PROGRESS_STATUS_INSTALLING", u"Installing %s"}};
  }
  vcl::TMainTrayState MainTrayState() override { return state; }
  void ToggleMainWindow() override {
    ++toggles;
    state.mainWindowVisible = !state.mainWindowVisible;
  }
  HWND CommandWindow() override { return FWindow.Handle(); }
  std::u16string Text(const std::u16string& key) override {
    const auto found = texts.find(key);
    return found != texts.end() ? found->second : key;
  }

  vcl::TMainTrayState state;
  std::map<std::u16string, std::u16string> texts;
  int toggles = 0;
  std::vector<WPARAM> commands;

 private:
  static LRESULT CALLBACK CommandProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
      if (auto* owner = reinterpret_cast<FakeOwner*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        owner->commands.push_back(wParam);
      return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }
  vcltest::THostWindow FWindow{L"TrayTestCommandWindow", CommandProc};
};

// Counts what the icon asks of the shell, and passes it on.
class CountingTrayIcon : public TMainTrayIcon {
 public:
  using TMainTrayIcon::TMainTrayIcon;
  int adds = 0, deletes = 0, modifies = 0;
  bool lastAnswer = false;

 protected:
  bool Add() override {
    ++adds;
    return lastAnswer = TMainTrayIcon::Add();
  }
  bool Delete() override {
    ++deletes;
    return lastAnswer = TMainTrayIcon::Delete();
  }
  bool Modify() override {
    ++modifies;
    return lastAnswer = TMainTrayIcon::Modify();
  }
};

// The captions of the menu as Windows holds it ("-" for a separator).
std::vector<std::wstring> NativeCaptions(HMENU menu) {
  std::vector<std::wstring> captions;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[64] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = 64;
    GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
    captions.push_back(info.fType & MFT_SEPARATOR ? L"-" : text);
  }
  return captions;
}

class TrayIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner.state.mainWindowVisible = true;
    tray = std::make_unique<CountingTrayIcon>(owner);
  }
  void TearDown() override { tray.reset(); }

  void Callback(std::initializer_list<UINT> mouseMessages) {
    for (const UINT mouse : mouseMessages) SendMessageW(tray->Handle(), vcl::kTrayCallbackMessage, 0, mouse);
    vcltest::PumpPending();
  }
  // A right click with the watchdog acting on the menu; the number of menus it saw.
  int RightClick(vcltest::TWindowWatchdog::TAction action) {
    vcltest::TWindowWatchdog watchdog(vcltest::kMenuWindowClass, std::move(action), 20);
    Callback({WM_RBUTTONDOWN, WM_RBUTTONUP});
    vcltest::PumpFor(100);
    return watchdog.Handled();
  }
  std::wstring Tip() const { return tray->Data().szTip; }

  FakeOwner owner;
  std::unique_ptr<CountingTrayIcon> tray;
};

TEST_F(TrayIconTest, ShellTakesTheIconWithItsCallbackTipAndDeletesItWhenHidden) {
  tray->SetVisible(true);
  EXPECT_EQ(tray->adds, 1);
  EXPECT_TRUE(tray->lastAnswer);
  const NOTIFYICONDATAW& data = tray->Data();
  EXPECT_EQ(data.cbSize, sizeof(NOTIFYICONDATAW));
  EXPECT_EQ(data.hWnd, tray->Handle());
  EXPECT_EQ(data.uCallbackMessage, 1282u);
  EXPECT_EQ(data.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
  EXPECT_NE(data.hIcon, nullptr);
  // The title without its markup.
  EXPECT_EQ(Tip(), L"Gearwise Setup");

  owner.texts[u"MSG_MAIN_WINDOW_TITLE"] = u"Gearwise Setup 2";
  tray->UpdateHint();
  EXPECT_EQ(tray->modifies, 1);
  EXPECT_TRUE(tray->lastAnswer);

  tray->SetVisible(false);
  EXPECT_EQ(tray->deletes, 1);
  EXPECT_TRUE(tray->lastAnswer);
  // A hidden icon's hint changes nothing in the shell.
  tray->UpdateHint();
  EXPECT_EQ(tray->modifies, 1);
}

TEST_F(TrayIconTest, ClicksToggleTheWindowOncePerClickAndNeverInASilentRun) {
  struct {
    const char* name;
    std::initializer_list<UINT> messages;
    bool canShow;
    int toggles;
  } const cases[] = {
      {"click", {WM_LBUTTONDOWN, WM_LBUTTONUP}, true, 1},
      {"double click", {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}, true, 1},
      {"up without its press", {WM_LBUTTONUP}, true, 0},
      {"middle click", {WM_MBUTTONDOWN, WM_MBUTTONUP}, true, 0},
      {"silent run", {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    owner.toggles = 0;
    owner.state.canShowWindow = c.canShow;
    Callback(c.messages);
    EXPECT_EQ(owner.toggles, c.toggles);
  }
}

TEST_F(TrayIconTest, MenuFollowsTheStateWhenItOpens) {
  struct {
    const char* name;
    int32_t installerState;
    bool visible;
    bool canShow;
    std::vector<std::wstring> captions;
  } const cases[] = {
      {"welcome page", 0, true, true, {L"Hide", L"-", L"Exit"}},
      {"downloading, hidden", 1, false, true, {L"Show", L"-", L"Pause", L"-", L"Exit"}},
      {"paused", 3, true, true, {L"Hide", L"-", L"Resume", L"-", L"Exit"}},
      {"silent run", 1, false, false, {L"Pause", L"-", L"Exit"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    owner.state.installerState = c.installerState;
    owner.state.mainWindowVisible = c.visible;
    owner.state.canShowWindow = c.canShow;
    EXPECT_EQ(RightClick(vcltest::CloseMenu()), 1);
    EXPECT_EQ(NativeCaptions(tray->Menu().Handle()), c.captions);
  }
  // A right click opens no window toggle.
  EXPECT_EQ(owner.toggles, 0);
}

TEST_F(TrayIconTest, MenuItemsPostTheFormsCommandsAndToggle) {
  owner.state.installerState = 1;
  owner.state.mainWindowVisible = false;
  // Show, (separator), Pause, (separator), Exit: the keyboard skips separators.
  EXPECT_EQ(RightClick(vcltest::PickMenuItem(2)), 1);
  EXPECT_EQ(RightClick(vcltest::PickMenuItem(3)), 1);
  EXPECT_EQ(RightClick(vcltest::PickMenuItem(1)), 1);
  vcltest::PumpFor(100);
  EXPECT_EQ(owner.commands, (std::vector<WPARAM>{201, 202}));
  EXPECT_EQ(owner.toggles, 1);
}

TEST_F(TrayIconTest, RightClickWhileTheMenuIsOpenOpensNoSecondMenu) {
  const HWND icon = tray->Handle();
  const int menus = RightClick([icon, close = vcltest::CloseMenu()](HWND menu) {
    PostMessageW(icon, vcl::kTrayCallbackMessage, 0, WM_RBUTTONDOWN);
    PostMessageW(icon, vcl::kTrayCallbackMessage, 0, WM_RBUTTONUP);
    Sleep(300);
    close(menu);
  });
  vcltest::PumpFor(300);
  EXPECT_EQ(menus, 1);
  EXPECT_FALSE(tray->IsPopupShowing());
}

TEST_F(TrayIconTest, TooltipFollowsThePageAndIsCutForTheShell) {
  tray->SetVisible(true);
  owner.state.onProgressPage = true;
  owner.state.progressPercent = 57;
  struct {
    int32_t installerState;
    const wchar_t* tip;
  } const cases[] = {
      {1, L"Gearwise Setup\rDownloading 57%"},
      {3, L"Gearwise Setup\rDownloading 57%"},
      {4, L"Gearwise Setup\rInstalling 57%"},
      {5, L"Gearwise Setup"},
  };
  for (const auto& c : cases) {
    owner.state.installerState = c.installerState;
    // Every engine notification the form passes on refreshes the tooltip.
    SendMessageW(tray->Handle(), stub::CM_INSTALLMESSAGE, 0, 0);
    EXPECT_EQ(Tip(), c.tip) << c.installerState;
  }

  owner.texts[u"MSG_MAIN_WINDOW_TITLE"] = std::u16string(200, u'x');
  tray->UpdateHint();
  EXPECT_EQ(Tip(), std::wstring(127, L'x'));
  EXPECT_TRUE(tray->lastAnswer);
}

TEST_F(TrayIconTest, ShellRestartAddsAVisibleIconAgain) {
  const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  const UINT taskbarButtonCreated = RegisterWindowMessageW(L"TaskbarButtonCreated");
  ASSERT_NE(taskbarCreated, 0u);
  SendMessageW(tray->Handle(), taskbarCreated, 0, 0);
  EXPECT_EQ(tray->adds, 0);  // hidden: nothing to add

  tray->SetVisible(true);
  SendMessageW(tray->Handle(), taskbarCreated, 0, 0);
  SendMessageW(tray->Handle(), taskbarButtonCreated, 0, 0);
  EXPECT_EQ(tray->adds, 3);
}

TEST_F(TrayIconTest, LocalizeReTextsTheMenuAndTheTooltip) {
  tray->SetVisible(true);
  owner.state.installerState = 1;
  owner.texts = {{u"MSG_MAIN_WINDOW_TITLE", u"Gearwise Installation"},
                 {u"MSG_TRAY_MENU_COMMAND_HIDE", u"Ausblenden"},
                 {u"MSG_TRAY_MENU_COMMAND_PAUSE", u"Anhalten"},
                 {u"MSG_TRAY_MENU_COMMAND_EXIT", u"Beenden"}};
  SendMessageW(tray->Handle(), vcl::win::CM_LOCALIZE, 0, 0);
  EXPECT_EQ(Tip(), L"Gearwise Installation");
  tray->Menu().Rebuild();
  EXPECT_EQ(NativeCaptions(tray->Menu().Handle()),
            (std::vector<std::wstring>{L"Ausblenden", L"-", L"Anhalten", L"-", L"Beenden"}));
}

TEST_F(TrayIconTest, EndOfSessionTakesTheIconAway) {
  tray->SetVisible(true);
  EXPECT_EQ(SendMessageW(tray->Handle(), WM_QUERYENDSESSION, 0, 0), 1);
  SendMessageW(tray->Handle(), WM_ENDSESSION, FALSE, 0);
  EXPECT_EQ(tray->deletes, 0);
  SendMessageW(tray->Handle(), WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(tray->deletes, 1);
}

}  // namespace

namespace {

// Clicks at a point of the screen as the user would.
void ClickScreen(POINT at, DWORD down, DWORD up) {
  SetCursorPos(at.x, at.y);
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = down;
  inputs[1].mi.dwFlags = up;
  SendInput(2, inputs, sizeof(INPUT));
}

// Without a notification area of a desktop, Wine shows the icons in a small window of its own; the
// first icon's centre is 12 pixels from its left and 14 from its bottom.
TEST_F(TrayIconTest, ShellsOwnClicksReachTheIcon) {
  tray->SetVisible(true);
  vcltest::PumpFor(300);
  const HWND shellTray = FindWindowW(L"__winex11_standalone_tray", nullptr);
  if (shellTray == nullptr) GTEST_SKIP() << "no stand-alone notification area";
  RECT area{};
  GetWindowRect(shellTray, &area);
  const POINT icon{area.left + 12, area.bottom - 14};

  ClickScreen(icon, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(vcltest::PumpUntil([&] { return owner.toggles == 1; }, 3000));

  vcltest::TWindowWatchdog watchdog(vcltest::kMenuWindowClass, vcltest::CloseMenu(), 20);
  ClickScreen(icon, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  EXPECT_TRUE(vcltest::PumpUntil([&] { return watchdog.Handled() == 1; }, 3000));
  vcltest::PumpFor(200);
  EXPECT_EQ(owner.toggles, 1);
}

}  // namespace
