/*
 * Checks the menu model. TMenu owns its items, gives each visible one an id from its list
 * position, and mirrors them to a native menu through IMenuSync. Rebuild removes what was
 * inserted, recreates the handle and inserts the visible items, and later changes to an inserted
 * item are sent one by one. The tests also cover lookup, click dispatch by id, relocalizing
 * captions by name, the MenuItemInfo record for the native menu, and the language menu built on
 * top.
 */
#include "Vcl/Menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vcl::TMenu;
using vcl::TMenuItem;
using vcl::TMenuSeparator;

namespace {

// Records what the native menu would be asked, as "op:id:caption".
class RecordingSync : public vcl::IMenuSync {
 public:
  void RemoveItem(const TMenuItem& item) override { Log("remove", item); }
  void RecreateHandle() override { log.push_back("recreate"); }
  void InsertItem(const TMenuItem& item) override { Log("insert", item); }
  void UpdateItem(const TMenuItem& item) override { Log("update", item); }
  std::vector<std::string> log;

 private:
  void Log(const char* op, const TMenuItem& item) {
    std::string caption(item.Caption().begin(), item.Caption().end());
    log.push_back(std::string(op) + ":" + std::to_string(item.Id()) + ":" + caption);
  }
};

// Makes an item whose name equals its caption, so Find and Relocalize can key on it; a non-null
// counter goes up on each click.
std::unique_ptr<TMenuItem> Item(const std::u16string& caption, int* clicks = nullptr) {
  auto item = std::make_unique<TMenuItem>([clicks](TMenuItem&) {
    if (clicks != nullptr) ++*clicks;
  });
  item->SetCaption(caption);
  item->SetName(caption);
  return item;
}

TEST(Menu, IdsFollowListPositionsOfVisibleItemsOnly) {
  RecordingSync sync;
  TMenu menu(&sync);
  TMenuItem* a = menu.AddItem(Item(u"a"));
  TMenuItem* b = menu.AddItem(Item(u"b"));
  TMenuItem* c = menu.AddItem(Item(u"c"));
  b->SetVisible(false);
  menu.Rebuild();
  EXPECT_EQ(a->Id(), 1);
  // Ids are list positions counted from 1. A hidden item gets 0 and has no owner.
  EXPECT_EQ(b->Id(), 0);
  EXPECT_EQ(b->Owner(), nullptr);
  EXPECT_EQ(c->Id(), 3);  // hiding b changes no other id
  // A first Rebuild has nothing to remove, so it starts by recreating the handle.
  EXPECT_EQ(sync.log, (std::vector<std::string>{"recreate", "insert:1:a", "insert:3:c"}));

  sync.log.clear();
  menu.Rebuild();  // inserted items are removed first
  EXPECT_EQ(sync.log, (std::vector<std::string>{"remove:1:a", "remove:3:c", "recreate", "insert:1:a", "insert:3:c"}));
}

TEST(Menu, ChangesOfInsertedItemsReachTheNativeMenu) {
  RecordingSync sync;
  TMenu menu(&sync);
  TMenuItem* a = menu.AddItem(Item(u"a"));
  TMenuItem* b = menu.AddItem(Item(u"b"));
  b->SetEnabled(false);  // not inserted yet: nothing to update
  EXPECT_TRUE(sync.log.empty());
  menu.Rebuild();
  sync.log.clear();

  a->SetChecked(true);
  a->SetChecked(true);  // unchanged
  a->SetDefault(true);
  // Each change to an inserted item sends one update, but setting the same checked value again
  // sends nothing.
  b->SetEnabled(true);
  EXPECT_EQ(sync.log, (std::vector<std::string>{"update:1:a", "update:1:a", "update:2:b"}));

  sync.log.clear();
  b->SetVisible(false);
  // Hiding an inserted item removes it at once and clears its id, with no rebuild.
  EXPECT_EQ(sync.log, (std::vector<std::string>{"remove:2:b"}));
  EXPECT_EQ(b->Id(), 0);

  sync.log.clear();
  a->SetCaption(u"A");
  // A caption change is not sent as an update: the item is removed, the handle is recreated and
  // the item is inserted again, already under its new caption.
  EXPECT_EQ(sync.log, (std::vector<std::string>{"remove:1:A", "recreate", "insert:1:A"}));

  sync.log.clear();
  a->SetVisible(false);
  a->SetVisible(true);  // no longer inserted: shown again at the next rebuild
  EXPECT_EQ(sync.log, (std::vector<std::string>{"remove:1:A"}));
}

TEST(Menu, AddFindGetAndDispatch) {
  TMenu menu;
  int clicks = 0;
  // Add returns -1 in both calls here. The null item is not stored, as the count of 2 after three
  // calls shows.
  EXPECT_EQ(menu.Add(nullptr), -1);
  EXPECT_EQ(menu.Add(Item(u"Exit", &clicks)), -1);
  menu.Add(std::make_unique<TMenuSeparator>());
  EXPECT_EQ(menu.Count(), 2);
  EXPECT_EQ(menu.GetItem(2), nullptr);
  EXPECT_EQ(menu.GetItem(-1), nullptr);
  // A separator's caption reads "-".
  EXPECT_EQ(menu.GetItem(1)->Caption(), u"-");
  TMenuItem* found = nullptr;
  EXPECT_TRUE(menu.Find(u"Exit", found));
  // A miss also sets the out-parameter back to null, so found carries nothing after a false
  // return.
  EXPECT_FALSE(menu.Find(u"exit", found));  // case-sensitive
  EXPECT_EQ(found, nullptr);

  // Dispatch finds items by their inserted id, so nothing answers before Rebuild. After it, id 1
  // clicks Exit, while ids 7 and 0 do nothing.
  EXPECT_FALSE(menu.Dispatch(1));  // not inserted yet
  menu.Rebuild();
  EXPECT_TRUE(menu.Dispatch(1));
  EXPECT_FALSE(menu.Dispatch(7));
  EXPECT_FALSE(menu.Dispatch(0));
  EXPECT_EQ(clicks, 1);
}

TEST(Menu, RelocalizeUsesNamesAsKeysAndSkipsSeparators) {
  TMenu menu;
  TMenuItem* pause = menu.AddItem(Item(u"MSG_PAUSE"));
  pause->SetCaption(u"Pause");
  TMenuItem* unnamed = menu.AddItem(std::make_unique<TMenuItem>());
  unnamed->SetCaption(u"fixed");
  auto separator = std::make_unique<TMenuSeparator>();
  separator->SetName(u"SEPARATOR1");
  TMenuItem* sep = menu.AddItem(std::move(separator));
  // Each named item takes its new caption from the callback, with its name as the key. Items
  // without a name, and separators even when named, keep their captions.
  menu.Relocalize([](const std::u16string& key) { return u"<" + key + u">"; });
  EXPECT_EQ(pause->Caption(), u"<MSG_PAUSE>");
  EXPECT_EQ(unnamed->Caption(), u"fixed");
  EXPECT_EQ(sep->Caption(), u"-");
}

TEST(Menu, ItemInfoFlags) {
  TMenu menu;
  TMenuItem* item = menu.AddItem(Item(u"x"));
  TMenuItem* sep = menu.AddItem(std::make_unique<TMenuSeparator>());
  item->SetEnabled(false);
  item->SetChecked(true);
  item->SetDefault(true);
  menu.Rebuild();
  // The second argument decides whether the bitmap part joins the mask, and the id written is the
  // item's inserted id.
  const vcl::TMenuItemInfo info = vcl::MenuItemInfo(*item, true);
  // MIIM_STATE | MIIM_ID | MIIM_FTYPE | MIIM_STRING | MIIM_BITMAP: Windows refuses MIIM_TYPE with a bitmap.
  EXPECT_EQ(info.fMask, 0x3u | 0x100u | 0x40u | 0x80u);
  EXPECT_EQ(vcl::MenuItemInfo(*item, false).fMask, 0x13u);
  EXPECT_EQ(info.fType, 0u);
  EXPECT_EQ(info.fState, 3u | 8u | 0x1000u);
  EXPECT_EQ(info.wID, 1u);
  const vcl::TMenuItemInfo separator = vcl::MenuItemInfo(*sep, false);
  // A separator gets a mask of its type alone and keeps its list-position id, 2.
  EXPECT_EQ(separator.fMask, 0x10u);
  EXPECT_EQ(separator.fType, 0x800u);
  EXPECT_EQ(separator.wID, 2u);
}

}  // namespace

#include "Vcl/LanguageMenu.h"

namespace {

TEST(LanguageMenu, OneItemPerLanguageCheckedByCode) {
  TMenu menu;
  std::vector<std::pair<std::u16string, std::u16string>> chosen;
  // Each entry gives a caption, a numeric code, a text code and two empty fields. One item is made
  // per entry and named by its text code, and clicking it calls back with that code and the
  // caption.
  vcl::BuildLanguageMenu(menu, {{u"English", 1033, u"ENU", {}, {}}, {u"Deutsch", 1031, u"DEU", {}, {}}},
                         [&](const std::u16string& code, const std::u16string& caption) {
                           chosen.emplace_back(code, caption);
                         });
  ASSERT_EQ(menu.Count(), 2);
  EXPECT_EQ(menu.GetItem(1)->Caption(), u"Deutsch");
  EXPECT_EQ(menu.GetItem(1)->Name(), u"DEU");
  vcl::CheckCurrentLanguage(menu, u"DEU");
  EXPECT_FALSE(menu.GetItem(0)->Checked());
  EXPECT_TRUE(menu.GetItem(1)->Checked());
  // Checking compares names exactly, so a code that matches nothing clears every check.
  vcl::CheckCurrentLanguage(menu, u"deu");  // codes compare exactly
  EXPECT_FALSE(menu.GetItem(1)->Checked());
  menu.Rebuild();
  // Dispatch uses ids, so after Rebuild the second language answers to id 2.
  menu.Dispatch(2);
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].first, u"DEU");
  EXPECT_EQ(chosen[0].second, u"Deutsch");
  // The popup point is the given point moved down by the second argument: 200 + 28 = 228.
  EXPECT_EQ(vcl::LanguageMenuPopupPoint({300, 200}, 28), (vcl::TPoint{300, 228}));
}

}  // namespace
