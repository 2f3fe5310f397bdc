// The caption strip's language button under Wine: its size, its menu of the six languages with the
// current one checked, chosen with the arrow keys, and the switch that follows.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "HostWindow.h"
#include "Pump.h"
#include "Watchdog.h"
#include "win32/Stub/LanguageButton.h"
#include "win32/Vcl/ToolkitMessages.h"

namespace {

using stub::win::TLanguageButton;
using stub::win::TLanguageItem;
using vcl::win::Create;
using vcl::win::TControlPtr;

// A fake owner with six languages in fixed order, starting on DEU at index 2. SetLanguage stores
// the code, and LanguageChanged records the current code. The tests can thus see which code
// arrived and how many switches happened.
class FakeLanguages : public stub::win::ILanguageButtonOwner {
 public:
  std::vector<TLanguageItem> Languages() override {
    std::vector<TLanguageItem> items;
    for (const auto& [code, name] : kLanguages) {
      TLanguageItem item;
      item.Name = name;
      item.ShortName = code;
      items.push_back(item);
    }
    return items;
  }
  std::u16string CurrentLanguage() override { return current; }
  std::u16string LanguageName() override {
    for (const auto& [code, name] : kLanguages)
      if (code == current) return name;
    // For a code missing from the table, the code itself serves as the name.
    return current;
  }
  void SetLanguage(const std::u16string& code) override { current = code; }
  void LanguageChanged() override { changes.push_back(current); }

  // The menu's items and the index checks in the tests follow this order.
  static constexpr std::pair<const char16_t*, const char16_t*> kLanguages[] = {
      {u"ENU", u"English"}, {u"ESP", u"Español"},  {u"DEU", u"Deutsch"},
      {u"FRA", u"Français"}, {u"ITA", u"Italiano"}, {u"PTB", u"Português (Brasil)"}};
  std::u16string current = u"DEU";
  std::vector<std::u16string> changes;
};

struct TNativeItem {
  std::wstring Caption;
  bool Checked = false;
};

// Reads each item's text, at most 63 characters into the 64-wide buffer, and its checked state by
// position.
std::vector<TNativeItem> NativeItems(HMENU menu) {
  std::vector<TNativeItem> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[64] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = 64;
    GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
    items.push_back({text, (info.fState & MFS_CHECKED) != 0});
  }
  return items;
}

class LanguageButtonTest : public ::testing::Test {
 protected:
  // Each test gets a new button at 20,3 on the host. The pump lets it size itself before the
  // checks.
  void SetUp() override {
    ASSERT_NE(host, nullptr);
    button = Create<TLanguageButton>(host, owner);
    button->SetLeft(20);
    button->SetTop(3);
    vcltest::PumpFor(50);
  }
  void TearDown() override { button.reset(); }
  // While the button drops its menu, a watchdog applies the action to the menu window. The count
  // it returns shows whether a menu window was handled; the tests expect 1.
  int DropDownWith(vcltest::TWindowWatchdog::TAction action) {
    vcltest::TWindowWatchdog watchdog(vcltest::kMenuWindowClass, std::move(action), 20);
    button->DropDown();
    vcltest::PumpFor(50);
    return watchdog.Handled();
  }

  FakeLanguages owner;
  vcltest::THostWindow hostWindow{L"LanguageButtonTestHost", 100, 100, 400, 100};
  // Initialized from hostWindow, which works only because hostWindow is declared above this
  // member.
  HWND host = hostWindow.Handle();
  TControlPtr<TLanguageButton> button;
};

TEST_F(LanguageButtonTest, ShowsTheCurrentLanguageAsWideAsTextAndArrowAndTwentyEightHigh) {
  EXPECT_EQ(button->Caption(), u"Deutsch");
  EXPECT_EQ(button->Height(), 28);
  auto same = Create<vcl::win::TDropDownMenuButton>(host);
  same->SetCaption(u"Deutsch");
  // The button must be exactly as wide as a plain drop-down button with the same caption. The
  // check above 16 shows the text adds to the width.
  EXPECT_EQ(button->Width(), same->Width());
  EXPECT_GT(button->Width(), 16);

  // Another language's name sizes it again.
  owner.current = u"PTB";
  // The owner now reports PTB. CM_LOCALIZE makes the button read the name again and resize to it.
  SendMessageW(button->Handle(), vcl::win::CM_LOCALIZE, 0, 0);
  same->SetCaption(u"Português (Brasil)");
  EXPECT_EQ(button->Caption(), u"Português (Brasil)");
  EXPECT_EQ(button->Width(), same->Width());
  EXPECT_EQ(button->Height(), 28);
}

TEST_F(LanguageButtonTest, MenuListsTheSixLanguagesWithTheCurrentOneChecked) {
  // Re-localizing the menu keeps each language's own name (its item names are codes, not keys).
  SendMessageW(button->IconDropDownMenu().WindowHandle(), vcl::win::CM_LOCALIZE, 0, 0);
  EXPECT_EQ(DropDownWith(vcltest::CloseMenu()), 1);
  const auto items = NativeItems(button->IconDropDownMenu().Handle());
  ASSERT_EQ(items.size(), 6u);
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    // The cast works because wchar_t on Windows is 16-bit UTF-16, like char16_t.
    EXPECT_EQ(items[i].Caption, reinterpret_cast<const wchar_t*>(FakeLanguages::kLanguages[i].second));
    // Index 2 is DEU, the fake's starting language.
    EXPECT_EQ(items[i].Checked, i == 2);
  }
  EXPECT_TRUE(owner.changes.empty());
}

TEST_F(LanguageButtonTest, ArrowKeysChooseALanguageThatBecomesCurrent) {
  // Down four times from the top: the fourth language.
  EXPECT_EQ(DropDownWith(vcltest::PickMenuItem(4)), 1);
  EXPECT_EQ(owner.current, u"FRA");
  EXPECT_EQ(owner.changes, (std::vector<std::u16string>{u"FRA"}));
  EXPECT_EQ(button->Caption(), u"Français");

  // The next drop-down checks the new language.
  EXPECT_EQ(DropDownWith(vcltest::CloseMenu()), 1);
  const auto items = NativeItems(button->IconDropDownMenu().Handle());
  ASSERT_EQ(items.size(), 6u);
  // The checked mark moves to the new language at index 3 and leaves DEU.
  EXPECT_TRUE(items[3].Checked);
  EXPECT_FALSE(items[2].Checked);
}

TEST_F(LanguageButtonTest, ClickOnTheCaptionOpensTheMenu) {
  vcltest::TWindowWatchdog watchdog(vcltest::kMenuWindowClass, vcltest::CloseMenu(), 20);
  // A point near the button's left edge, halfway down its 28-pixel height, on the caption rather
  // than the arrow.
  const LPARAM at = MAKELPARAM(3, 14);
  SendMessageW(button->Handle(), WM_MOUSEMOVE, 0, at);
  SendMessageW(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(button->Handle(), WM_LBUTTONUP, 0, at);
  vcltest::PumpFor(50);
  EXPECT_EQ(watchdog.Handled(), 1);
}

}  // namespace
