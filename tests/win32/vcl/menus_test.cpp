#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "GdiObjects.h"
#include "Pump.h"
#include "Watchdog.h"
#include "win32/Vcl/Menus.h"
#include "win32/Vcl/ToolkitMessages.h"

namespace {

using vcl::win::TMenuItem;
using vcl::win::TMenuSeparator;
using vcl::win::TPopupMenu;

using vcl::win::CM_LOCALIZE;

struct TNativeItem {
  UINT Id = 0;
  UINT Type = 0;
  UINT State = 0;
  std::wstring Text;
  HBITMAP Bitmap = nullptr;
};

// What Windows holds in the menu, by position.
std::vector<TNativeItem> NativeItems(HMENU menu) {
  std::vector<TNativeItem> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[128] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_BITMAP;
    info.dwTypeData = text;
    info.cch = 128;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) break;
    items.push_back({info.wID, info.fType, info.fState, text, info.hbmpItem});
  }
  return items;
}

// A popup menu of named items that count their clicks.
class MenuTest : public ::testing::Test {
 protected:
  TMenuItem* Add(const char16_t* caption) {
    auto* item = menu.AddItem(std::make_unique<TMenuItem>([this](TMenuItem& sender) { ++clicks[sender.Caption()]; }));
    item->SetCaption(caption);
    item->SetName(caption);
    return item;
  }
  // Shows the menu at a point on the screen; the watchdog acts on it.
  void ShowWith(vcltest::TWindowWatchdog::TAction action) {
    vcltest::TWindowWatchdog watchdog(vcltest::kMenuWindowClass, std::move(action), 20);
    menu.Show({100, 100});
    EXPECT_EQ(watchdog.Handled(), 1);
  }

  TPopupMenu menu;
  std::map<std::u16string, int> clicks;
};

TEST_F(MenuTest, RebuildMirrorsVisibleItemsWithTheirStatesAndListPositionIds) {
  Add(u"Show")->SetDefault(true);
  menu.AddItem(std::make_unique<TMenuSeparator>());
  Add(u"Pause")->SetVisible(false);
  Add(u"Resume")->SetEnabled(false);
  Add(u"Exit")->SetChecked(true);
  menu.Rebuild();

  const auto items = NativeItems(menu.Handle());
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].Id, 1u);
  EXPECT_EQ(items[0].Text, L"Show");
  EXPECT_TRUE(items[0].State & MFS_DEFAULT);
  EXPECT_TRUE(items[1].Type & MFT_SEPARATOR);
  // The hidden "Pause" (position 2) takes no id; the items after it keep theirs.
  EXPECT_EQ(items[2].Id, 4u);
  EXPECT_EQ(items[2].Text, L"Resume");
  EXPECT_TRUE(items[2].State & MFS_DISABLED);
  EXPECT_EQ(items[3].Id, 5u);
  EXPECT_TRUE(items[3].State & MFS_CHECKED);
  EXPECT_FALSE(items[3].State & (MFS_DISABLED | MFS_DEFAULT));
}

TEST_F(MenuTest, ChangesOfAnInsertedItemReachTheNativeMenu) {
  TMenuItem* pause = Add(u"Pause");
  TMenuItem* exit = Add(u"Exit");
  menu.Rebuild();
  const HMENU before = menu.Handle();

  // State flags update the item in place.
  pause->SetEnabled(false);
  exit->SetChecked(true);
  EXPECT_EQ(menu.Handle(), before);
  auto items = NativeItems(menu.Handle());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_TRUE(items[0].State & MFS_DISABLED);
  EXPECT_TRUE(items[1].State & MFS_CHECKED);

  // Hiding removes the item alone; showing it again and a new caption rebuild the menu.
  pause->SetVisible(false);
  items = NativeItems(menu.Handle());
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Id, 2u);
  pause->SetVisible(true);
  exit->SetCaption(u"Quit");
  items = NativeItems(menu.Handle());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Text, L"Pause");
  EXPECT_EQ(items[1].Text, L"Quit");
}

TEST_F(MenuTest, WindowTurnsCommandsIntoClicksAndLocalizesNamedItems) {
  Add(u"Pause");
  Add(u"Exit");
  menu.AddItem(std::make_unique<TMenuSeparator>())->SetName(u"SEPARATOR1");
  menu.Rebuild();
  const HWND window = menu.WindowHandle();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(IsWindowVisible(window));

  EXPECT_EQ(SendMessageW(window, WM_COMMAND, 2, 0), 0);
  SendMessageW(window, WM_COMMAND, 9, 0);  // no such item
  PostMessageW(window, WM_COMMAND, 1, 0);
  vcltest::PumpPending();
  EXPECT_EQ(clicks, (std::map<std::u16string, int>{{u"Pause", 1}, {u"Exit", 1}}));

  menu.SetTextSource([](const std::u16string& key) { return u"[" + key + u"]"; });
  SendMessageW(window, CM_LOCALIZE, 0, 0);
  const auto items = NativeItems(menu.Handle());
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].Text, L"[Pause]");
  EXPECT_EQ(items[1].Text, L"[Exit]");
  EXPECT_TRUE(items[2].Type & MFT_SEPARATOR);
}

TEST_F(MenuTest, ShownPopupIsClosedByTheWatchdogWithoutAClick) {
  Add(u"Pause");
  Add(u"Exit");
  ShowWith(vcltest::CloseMenu());
  vcltest::PumpPending();
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(IsWindowVisible(FindWindowW(vcltest::kMenuWindowClass, nullptr)));
}

TEST_F(MenuTest, ItemChosenInThePopupIsClicked) {
  Add(u"Pause");
  menu.AddItem(std::make_unique<TMenuSeparator>());
  Add(u"Exit");
  ShowWith(vcltest::PickMenuItem(2));  // the keyboard skips the separator
  EXPECT_TRUE(vcltest::PumpUntil([&] { return !clicks.empty(); }, 2000));
  EXPECT_EQ(clicks, (std::map<std::u16string, int>{{u"Exit", 1}}));
}

TEST_F(MenuTest, TwoHundredPopsLeaveNoGdiObjectBehind) {
  Add(u"Show")->SetDefault(true);
  menu.AddItem(std::make_unique<TMenuSeparator>());
  Add(u"Exit");
  ShowWith(vcltest::CloseMenu());  // the first pop may make objects the system keeps
  vcltest::PumpPending();
  const size_t before = vcltest::CountGdiObjects();
  vcltest::TWindowWatchdog watchdog(vcltest::kMenuWindowClass, vcltest::CloseMenu(), 0);
  for (int i = 0; i < 200; ++i) {
    menu.Show({100 + i % 7, 100});
    vcltest::PumpPending();
  }
  EXPECT_EQ(watchdog.Handled(), 200);
  EXPECT_EQ(vcltest::CountGdiObjects(), before);
}

TEST_F(MenuTest, ItemPicturesAreLoadedOnceAndABadBitmapNeverReachesTheMenu) {
  std::map<std::u16string, int> loads;
  HBITMAP picture = nullptr;
  menu.SetPictureLoader([&](const std::u16string& resource) {
    ++loads[resource];
    if (resource == u"BROKEN") return reinterpret_cast<HBITMAP>(-1);
    picture = CreateBitmap(16, 16, 1, 32, nullptr);
    return picture;
  });
  Add(u"Pause")->SetPictureResource(u"ICON_PAUSE");
  Add(u"Exit")->SetPictureResource(u"BROKEN");
  menu.Rebuild();
  menu.Rebuild();

  const auto items = NativeItems(menu.Handle());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Bitmap, picture);
  EXPECT_EQ(items[1].Bitmap, nullptr);
  EXPECT_EQ(loads, (std::map<std::u16string, int>{{u"ICON_PAUSE", 1}, {u"BROKEN", 1}}));

  // The menu owns the bitmap it was given.
  menu.SetPictureLoader({});
  EXPECT_EQ(GetObjectType(picture), 0u);
}

TEST_F(MenuTest, ItemPicturesComeFromTheResourcesWithoutALoader) {
  Add(u"Minimize")->SetPictureResource(u"ICON_MIN_BTN");
  Add(u"Exit")->SetPictureResource(u"NO_SUCH_PICTURE");
  menu.Rebuild();
  const auto items = NativeItems(menu.Handle());
  ASSERT_EQ(items.size(), 2u);
  BITMAP bitmap{};
  ASSERT_NE(items[0].Bitmap, nullptr);
  ASSERT_EQ(GetObjectW(items[0].Bitmap, sizeof(bitmap), &bitmap), static_cast<int>(sizeof(bitmap)));
  EXPECT_EQ(bitmap.bmWidth, 24);
  EXPECT_EQ(items[1].Bitmap, nullptr);
}

TEST(MenuLifetime, DestroyingTheMenuDestroysItsWindow) {
  HWND window = nullptr;
  {
    TPopupMenu menu;
    menu.AddItem(std::make_unique<TMenuItem>())->SetCaption(u"Exit");
    menu.Rebuild();
    window = menu.WindowHandle();
    ASSERT_TRUE(IsWindow(window));
  }
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
