// The setup window as a user meets it, end to end: the built stub runs as its own process against
// the local stand-in of the vendor's services, and the test looks at its windows and drives them
// with posted mouse and key messages, as the shell and the user would.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Project/Localizer/LocalizeTable.h"
#include "Project/Localizer/Types.h"
#include "SetupFile.h"
#include "StubProcess.h"
#include "StubWindows.h"
#include "VendorService.h"
#include "Win32ResourceStore.h"

namespace {

using stubtest::StubCopy;
using stubtest::StubProcess;
using stubtest::VendorService;
using stubtest::WaitFor;

constexpr wchar_t kStubDevKey[] = L"SOFTWARE\\Lumivane\\Gearwise\\StubDev";
constexpr wchar_t kSettingsKey[] = L"SOFTWARE\\Lumivane\\Gearwise\\2.x\\Settings";
constexpr char kDownloadPath[] = "/en/gearwise/gearwise-setup.exe";
constexpr UINT kTrayCallback = WM_USER + 258;

// The visible windows of that class below parent (a page's controls are visible with their page).
std::vector<HWND> Shown(HWND parent, const wchar_t* className) { return stubtest::DescendantsOfClass(parent, className); }

// Every window text below parent, joined: what a screen reader can read of the window.
std::wstring AllTexts(HWND parent) {
  std::wstring texts;
  for (HWND window : stubtest::Descendants(parent))
    if (IsWindowVisible(window)) texts += stubtest::WindowText(window) + L"\n";
  return texts;
}

// A message of one of the stub's language tables as stored, without its markup.
std::wstring TableText(const std::wstring& language, const char16_t* key) {
  HMODULE stub = LoadLibraryExW(stubtest::StubPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  EXPECT_NE(stub, nullptr);
  win32::Win32ResourceStore resources(stub);
  const std::wstring name = L"LANGUAGE_TABLE_" + language;
  project::localizer::TResourceText text(&resources, std::u16string(name.begin(), name.end()));
  auto table = project::localizer::TLocalizeTable::Create();
  table->LoadStrings(text.Text());
  const std::u16string value = table->GetItemByName(key).FValue;
  FreeLibrary(stub);
  std::wstring plain;
  bool inTag = false;
  for (char16_t c : value) {
    if (c == u'<') inTag = true;
    if (!inTag) plain += static_cast<wchar_t>(c);
    if (c == u'>') inTag = false;
  }
  return plain;
}

std::wstring StoredLanguage() {
  wchar_t value[16] = {};
  DWORD size = sizeof(value);
  RegGetValueW(HKEY_LOCAL_MACHINE, kSettingsKey, L"General.Language", RRF_RT_REG_SZ, nullptr, value, &size);
  return value;
}

// Answers the stub's message box with a button; its text, or empty when none came up.
std::wstring AnswerMessageBox(const StubProcess& stub, int button) {
  HWND box = nullptr;
  WaitFor(
      [&] {
        const std::vector<HWND> boxes = stubtest::ProcessWindowsOfClass(stub.Id(), L"#32770", true);
        box = boxes.empty() ? nullptr : boxes.front();
        return box != nullptr;
      },
      10000);
  if (!box) return {};
  std::wstring text;
  for (int i = 0; i < 100 && (text = stubtest::MessageBoxText(box)).empty(); ++i) Sleep(50);
  PostMessageW(box, WM_COMMAND, button, 0);
  WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 10000);
  return text;
}

class SetupWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (VendorService::Url().empty()) GTEST_SKIP() << "needs the local vendor service (GEARWISE_VENDOR_URL)";
    ASSERT_TRUE(VendorService::Control(R"({"cmd":"reset"})"));
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSettingsKey, L"General.Language");
    stubtest::RemoveSetupFolder();
  }
  void TearDown() override {
    for (const wchar_t* name : {L"OfferEnabled", L"DownloadBase", L"AttemptDelayMs"})
      RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kStubDevKey, name);
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSettingsKey, L"General.Language");
    stubtest::RemoveSetupFolder();
  }
  static void SetDword(const wchar_t* name, DWORD value) {
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, kStubDevKey, name, REG_DWORD, &value, sizeof(value));
  }
  static void SetString(const wchar_t* name, const std::wstring& value) {
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, kStubDevKey, name, REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  }
  // Downloads go to the local vendor service, with short pauses between attempts.
  static void DownloadFromTheVendorService() {
    SetString(L"DownloadBase", VendorService::Url());
    SetDword(L"AttemptDelayMs", 100);
  }
  // The stub's main form once it shows its welcome page.
  static HWND ShownForm(const StubProcess& stub) { return stubtest::WaitForShownForm(stub, L"TFrameWelcome"); }
  // The welcome page's Start and Cancel, left to right.
  static HWND StartButton(HWND form) { return Buttons(form).front(); }
  static HWND CancelButton(HWND form) { return Buttons(form).back(); }
  static std::vector<HWND> Buttons(HWND form) {
    std::vector<HWND> buttons = stubtest::ButtonsLeftToRight(form);
    EXPECT_EQ(buttons.size(), 2u);
    if (buttons.empty()) buttons.push_back(nullptr);
    return buttons;
  }
  static size_t HitsNamed(const std::string& action) {
    size_t count = 0;
    for (const auto& hit : VendorService::Hits())
      if (hit.fields.count("ea") && hit.fields.at("ea") == action) ++count;
    return count;
  }
};

TEST_F(SetupWindowTest, TheWindowOpensCentredWithTheWelcomePage) {
  StubProcess stub;
  ASSERT_TRUE(stub.Started());
  HWND form = ShownForm(stub);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(IsWindowVisible(form));
  RECT r{};
  GetWindowRect(form, &r);
  EXPECT_EQ(r.right - r.left, 551);
  // At least 300 high, or the page plus the caption strip and frame.
  const std::vector<HWND> pages = Shown(form, L"TFrameWelcome");
  ASSERT_EQ(pages.size(), 1u);
  RECT page{};
  GetWindowRect(pages[0], &page);
  EXPECT_EQ(r.bottom - r.top, std::max(300L, page.bottom - page.top + 36));
  EXPECT_EQ(page.top - r.top, 35);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_NEAR(r.left - work.left, work.right - r.right, 1);
  EXPECT_NEAR(r.top - work.top, work.bottom - r.bottom, 1);
  // The page's texts are readable: the localized Start and Cancel.
  EXPECT_EQ(stubtest::WindowText(StartButton(form)), TableText(L"ENU", u"MSG_WELCOME_START_BUTTON"));
  EXPECT_EQ(stubtest::WindowText(CancelButton(form)), TableText(L"ENU", u"MSG_WELCOME_CANCEL_BUTTON"));
  EXPECT_EQ(Shown(form, L"TLanguageButton").size(), 1u);
  PostMessageW(form, WM_CLOSE, 0, 0);
  EXPECT_EQ(stub.WaitExit(), 0u);
}

TEST_F(SetupWindowTest, ADeviceNameInTheFileNameAppearsInTheTitle) {
  StubCopy copy(L"HP LaserJet 1020 Printer-driver.exe");
  ASSERT_TRUE(copy.Made());
  StubProcess stub(L"", copy.Path());
  ASSERT_TRUE(stub.Started());
  HWND form = ShownForm(stub);
  ASSERT_NE(form, nullptr);
  EXPECT_NE(AllTexts(form).find(L"HP LaserJet 1020 Printer"), std::wstring::npos) << std::string(
      AllTexts(form).begin(), AllTexts(form).end());
  PostMessageW(form, WM_CLOSE, 0, 0);
  EXPECT_EQ(stub.WaitExit(), 0u);
}

TEST_F(SetupWindowTest, TheOfferCheckBoxShowsExceptForTheCnetCampaignClass) {
  SetDword(L"OfferEnabled", 1);
  ASSERT_TRUE(VendorService::Control(
      R"({"cmd":"set_sid","sid":"AB12cd34EF","body":{"success":1,"data":{"marker":{"src":"src_cnet_e2e"}}}})"));
  struct Case {
    const wchar_t* fileName;
    size_t checkBoxes;
  };
  for (const Case& c : {Case{L"gearwise_setup.exe", 1}, Case{L"gearwise_setup_sidAB12cd34EF.exe", 0}}) {
    SCOPED_TRACE(std::string(c.fileName, c.fileName + wcslen(c.fileName)));
    StubCopy copy(c.fileName);
    ASSERT_TRUE(copy.Made());
    StubProcess stub(L"", copy.Path());
    HWND form = ShownForm(stub);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Shown(form, L"TCheckBox").size(), c.checkBoxes);
    PostMessageW(form, WM_CLOSE, 0, 0);
    EXPECT_EQ(stub.WaitExit(), 0u);
  }
}

TEST_F(SetupWindowTest, StartShowsTheProgressPageAndTheDownloadBegins) {
  DownloadFromTheVendorService();
  StubProcess stub;
  HWND form = ShownForm(stub);
  ASSERT_NE(form, nullptr);
  stubtest::ClickWithMouse(StartButton(form));
  EXPECT_TRUE(WaitFor([&] { return !Shown(form, L"TFrameProgress").empty(); }));
  EXPECT_TRUE(Shown(form, L"TFrameWelcome").empty());
  EXPECT_TRUE(Shown(form, L"TLanguageButton").empty());
  EXPECT_TRUE(WaitFor([] {
    for (const auto& entry : VendorService::Requests())
      if (entry.path == kDownloadPath) return true;
    return false;
  }));
  EXPECT_TRUE(WaitFor([] { return HitsNamed("install_start") == 1; }));
  stub.Kill();
}

TEST_F(SetupWindowTest, CancelAsksTheCloseQuestionNoKeepsTheWindowYesEndsWithOneCancelHit) {
  StubProcess stub;
  HWND form = ShownForm(stub);
  ASSERT_NE(form, nullptr);
  stubtest::ClickWithMouse(CancelButton(form));
  // The table writes the line break as "/r/n".
  std::wstring question = TableText(L"ENU", u"MSG_MAIN_WINDOW_CLOSE_QUERY_ST");
  question.replace(question.find(L"/r/n"), 4, L"\r\n");
  EXPECT_EQ(AnswerMessageBox(stub, IDNO), question);
  Sleep(300);
  EXPECT_TRUE(IsWindowVisible(form));
  EXPECT_TRUE(IsWindow(form));

  stubtest::ClickWithMouse(CancelButton(form));
  EXPECT_FALSE(AnswerMessageBox(stub, IDYES).empty());
  EXPECT_EQ(stub.WaitExit(), 0u);
  EXPECT_EQ(HitsNamed("install_cancel"), 1u);
}

// Keys reach the form through the stub's message loop, which hands them to the form's keyboard
// handling before the window itself sees them: each key must act once, not once per path.
TEST_F(SetupWindowTest, EscAndEnterFromTheKeyboardActOnce) {
  DownloadFromTheVendorService();
  StubProcess stub;
  HWND form = ShownForm(stub);
  ASSERT_NE(form, nullptr);
  auto press = [&](UINT key) {
    PostMessageW(form, WM_KEYDOWN, key, 1);
    PostMessageW(form, WM_KEYUP, key, 0xC0000001);
  };
  press(VK_ESCAPE);
  EXPECT_FALSE(AnswerMessageBox(stub, IDNO).empty());
  Sleep(1000);
  EXPECT_TRUE(stubtest::ProcessWindowsOfClass(stub.Id(), L"#32770", true).empty())
      << "a second close question followed one Esc";

  press(VK_RETURN);
  EXPECT_TRUE(WaitFor([&] { return !Shown(form, L"TFrameProgress").empty(); }));
  EXPECT_TRUE(WaitFor([] { return HitsNamed("install_start") >= 1; }));
  Sleep(1000);
  EXPECT_EQ(HitsNamed("install_start"), 1u);
  stub.Kill();
}

TEST_F(SetupWindowTest, TheLanguageMenuSwitchesEveryText) {
  StubProcess stub;
  HWND form = ShownForm(stub);
  ASSERT_NE(form, nullptr);
  const std::vector<HWND> languageButtons = Shown(form, L"TLanguageButton");
  ASSERT_EQ(languageButtons.size(), 1u);
  stubtest::ClickWithMouse(languageButtons[0]);
  HWND menu = stub.FindWindowOfClass(L"#32768", 10000);
  ASSERT_NE(menu, nullptr);
  // The second language of the menu.
  for (UINT key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
    PostMessageW(menu, WM_KEYDOWN, key, 0);
    PostMessageW(menu, WM_KEYUP, key, 0xC0000000);
    Sleep(100);
  }
  ASSERT_TRUE(WaitFor([] { return !StoredLanguage().empty() && StoredLanguage() != L"ENU"; }, 10000));
  const std::wstring language = StoredLanguage();
  const std::wstring start = TableText(language, u"MSG_WELCOME_START_BUTTON");
  ASSERT_NE(start, TableText(L"ENU", u"MSG_WELCOME_START_BUTTON"));
  EXPECT_TRUE(WaitFor([&] { return stubtest::WindowText(StartButton(form)) == start; }, 10000));
  EXPECT_EQ(stubtest::WindowText(CancelButton(form)), TableText(language, u"MSG_WELCOME_CANCEL_BUTTON"));
  PostMessageW(form, WM_CLOSE, 0, 0);
  EXPECT_EQ(stub.WaitExit(), 0u);
}

TEST_F(SetupWindowTest, TrayClicksToggleTheWindowAndARightClickOpensTheMenu) {
  StubProcess stub;
  HWND form = ShownForm(stub);
  ASSERT_NE(form, nullptr);
  // The icon's callback goes to its hidden window; the process's other hidden windows ignore it.
  const std::vector<HWND> utilityWindows = stubtest::ProcessWindowsOfClass(stub.Id(), L"TPUtilWindow", false);
  ASSERT_FALSE(utilityWindows.empty());
  auto trayClick = [&](UINT down, UINT up) {
    for (HWND window : utilityWindows) {
      PostMessageW(window, kTrayCallback, 0, down);
      PostMessageW(window, kTrayCallback, 0, up);
    }
  };
  trayClick(WM_LBUTTONDOWN, WM_LBUTTONUP);
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(form); }, 10000));
  trayClick(WM_LBUTTONDOWN, WM_LBUTTONUP);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(form); }, 10000));
  Sleep(500);
  EXPECT_TRUE(IsWindowVisible(form));  // once per click

  trayClick(WM_RBUTTONDOWN, WM_RBUTTONUP);
  HWND menu = stub.FindWindowOfClass(L"#32768", 10000);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(menu); }, 5000));
  PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  PostMessageW(form, WM_CLOSE, 0, 0);
  EXPECT_EQ(stub.WaitExit(), 0u);
}

TEST_F(SetupWindowTest, ASecondInstanceBringsTheWindowToTheFront) {
  StubProcess first;
  HWND form = ShownForm(first);
  ASSERT_NE(form, nullptr);
  ShowWindow(form, SW_HIDE);
  ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(form); }, 10000));
  StubProcess second;
  EXPECT_EQ(second.WaitExit(), 0u);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(form) && GetForegroundWindow() == form; }, 10000));
  PostMessageW(form, WM_CLOSE, 0, 0);
  EXPECT_EQ(first.WaitExit(), 0u);
}

}  // namespace
