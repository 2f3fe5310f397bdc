#pragma once
// The menu model behind the toolkit's popup menus: items, their command ids by list position,
// the enable/check/visible rules and re-localization by message key. The Win32 menu implements
// IMenuSync and mirrors every change into its HMENU.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Utils/Callback.h"

namespace vcl {

class TMenu;
class TMenuItem;

// What a change of the model asks of the native menu.
class IMenuSync {
 public:
  virtual ~IMenuSync() = default;
  virtual void RemoveItem(const TMenuItem& item) = 0;  // RemoveMenu by the item's id
  virtual void RecreateHandle() = 0;                    // DestroyMenu + create an empty one
  virtual void InsertItem(const TMenuItem& item) = 0;  // append, with MenuItemInfo(item)
  virtual void UpdateItem(const TMenuItem& item) = 0;  // SetMenuItemInfoW
};

class TMenuItem {
 public:
  using TClickEvent = util::TCallback<void(TMenuItem& sender)>;

  explicit TMenuItem(TClickEvent onClick = {}) : FOnClick(std::move(onClick)) {}
  virtual ~TMenuItem() = default;
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  virtual bool IsSeparator() const { return false; }
  virtual void Click();

  const std::u16string& Caption() const { return FCaption; }
  bool Enabled() const { return FEnabled; }
  bool Checked() const { return FChecked; }
  bool Visible() const { return FVisible; }
  bool Default() const { return FDefault; }
  const std::u16string& Name() const { return FName; }
  // Name of the item's picture resource; empty = none.
  const std::u16string& PictureResource() const { return FPictureResource; }
  // Command id while inserted in a menu (1, 2, ... by list position), else 0.
  int32_t Id() const { return FId; }
  // The menu the item is inserted in, or none.
  TMenu* Owner() const { return FOwner; }

  // Changes of an inserted item reach the native menu: a caption rebuilds it, the state flags
  // update the item alone, hiding removes it (showing waits for the next rebuild).
  void SetCaption(std::u16string caption);
  void SetEnabled(bool enabled);
  void SetChecked(bool checked);
  void SetDefault(bool isDefault);
  void SetVisible(bool visible);
  void SetName(std::u16string name) { FName = std::move(name); }
  void SetPictureResource(std::u16string resourceId) { FPictureResource = std::move(resourceId); }
  void SetOnClick(TClickEvent onClick) { FOnClick = std::move(onClick); }

 protected:
  std::u16string FCaption;

 private:
  friend class TMenu;
  void SetState(bool& field, bool value);

  TClickEvent FOnClick;
  bool FEnabled = true;
  bool FChecked = false;
  bool FVisible = true;
  bool FDefault = false;
  std::u16string FName;
  std::u16string FPictureResource;
  int32_t FId = 0;
  TMenu* FOwner = nullptr;
};

class TMenuSeparator : public TMenuItem {
 public:
  TMenuSeparator() { FCaption = u"-"; }
  bool IsSeparator() const override { return true; }
};

class TMenu {
 public:
  explicit TMenu(IMenuSync* sync = nullptr) : FSync(sync) {}
  virtual ~TMenu();
  TMenu(const TMenu&) = delete;
  TMenu& operator=(const TMenu&) = delete;

  void SetSync(IMenuSync* sync) { FSync = sync; }

  // Takes the item; a missing item is ignored. Always -1.
  int32_t Add(std::unique_ptr<TMenuItem> item);
  // Takes the item and returns it (nothing for a missing one).
  template <class Item>
  Item* AddItem(std::unique_ptr<Item> item) {
    Item* added = item.get();
    Add(std::move(item));
    return added;
  }
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TMenuItem* GetItem(int32_t index) const;
  // The first item of that name (case-sensitive).
  TMenuItem* Find(std::u16string_view name) const;
  bool Find(std::u16string_view name, TMenuItem*& item) const;

  // Removes every inserted item, re-creates the native menu and inserts the visible items in list
  // order, each with id = its list index + 1.
  void Rebuild();
  // Every named item that is not a separator takes the text of its name as a message key.
  void Relocalize(const util::TCallback<std::u16string(const std::u16string& key)>& textOf);
  // WM_COMMAND: clicks the inserted item with this id; false when there is none.
  bool Dispatch(int32_t id);

 private:
  friend class TMenuItem;
  void Remove(TMenuItem& item);
  void Update(TMenuItem& item);

  std::vector<std::unique_ptr<TMenuItem>> FItems;
  IMenuSync* FSync;
};

// MENUITEMINFOW values of an item (sizes and pointers are the Win32 layer's).
struct TMenuItemInfo {
  uint32_t fMask = 0;
  uint32_t fType = 0;
  uint32_t fState = 0;
  uint32_t wID = 0;
};
constexpr uint32_t kMiimState = 0x1;
constexpr uint32_t kMiimId = 0x2;
constexpr uint32_t kMiimType = 0x10;
constexpr uint32_t kMiimString = 0x40;
constexpr uint32_t kMiimFtype = 0x100;
constexpr uint32_t kMiimBitmap = 0x80;
constexpr uint32_t kMftString = 0x0;
constexpr uint32_t kMftSeparator = 0x800;
constexpr uint32_t kMfsDisabled = 0x3;
constexpr uint32_t kMfsChecked = 0x8;
constexpr uint32_t kMfsDefault = 0x1000;

// The record for inserting or updating an item; hasPicture adds the bitmap.
TMenuItemInfo MenuItemInfo(const TMenuItem& item, bool hasPicture);

}  // namespace vcl
