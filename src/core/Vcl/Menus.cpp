/*
 * Keeps a menu's items and their ids in TMenu, and mirrors changes into a native menu through
 * FSync when one is set. A caption or visibility change rebuilds the whole menu, while other state
 * changes update only that item. Dispatch routes a command id back to the item's click handler.
 * MenuItemInfo builds the MENUITEMINFO-style fields for one item.
 */
#include "Vcl/Menus.h"

namespace vcl {

void TMenuItem::Click() {
  // From a copy: the handler may replace the item's handler or rebuild the menu.
  if (const TClickEvent onClick = FOnClick) onClick(*this);
}

void TMenuItem::SetCaption(std::u16string caption) {
  if (caption == FCaption) return;
  FCaption = std::move(caption);
  if (FOwner != nullptr) FOwner->Rebuild();
}

void TMenuItem::SetState(bool& field, bool value) {
  if (field == value) return;
  field = value;
  if (FOwner != nullptr) FOwner->Update(*this);
}

void TMenuItem::SetEnabled(bool enabled) { SetState(FEnabled, enabled); }
void TMenuItem::SetChecked(bool checked) { SetState(FChecked, checked); }
void TMenuItem::SetDefault(bool isDefault) { SetState(FDefault, isDefault); }

void TMenuItem::SetVisible(bool visible) {
  if (visible == FVisible) return;
  FVisible = visible;
  if (FOwner == nullptr) return;
  // Showing needs a rebuild so the item gets an id and its place. Hiding removes just that item
  // and leaves the others' ids as they are.
  if (visible) {
    FOwner->Rebuild();
  } else {
    FOwner->Remove(*this);
  }
}

TMenu::~TMenu() {
  // FItems owns the items, and clearing each owner and id first leaves no item pointing at the
  // menu while it is destroyed.
  for (auto& item : FItems) {
    item->FOwner = nullptr;
    item->FId = 0;
  }
}

int32_t TMenu::Add(std::unique_ptr<TMenuItem> item) {
  if (item) FItems.push_back(std::move(item));
  return -1;
}

TMenuItem* TMenu::GetItem(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return FItems[static_cast<size_t>(index)].get();
}

TMenuItem* TMenu::Find(std::u16string_view name) const {
  for (const auto& item : FItems) {
    if (item->FName == name) return item.get();
  }
  return nullptr;
}

bool TMenu::Find(std::u16string_view name, TMenuItem*& item) const {
  item = Find(name);
  return item != nullptr;
}

void TMenu::Remove(TMenuItem& item) {
  if (item.FId != 0 && FSync != nullptr) FSync->RemoveItem(item);
  item.FId = 0;
  item.FOwner = nullptr;
}

void TMenu::Update(TMenuItem& item) {
  if (FSync != nullptr) FSync->UpdateItem(item);
}

void TMenu::Rebuild() {
  // Ids are the index plus one, so 0 means not in the menu: items a, hidden b and c get the ids 1,
  // 0 and 3. Hidden items also stay without an owner.
  for (auto& item : FItems) Remove(*item);
  if (FSync != nullptr) FSync->RecreateHandle();
  for (size_t i = 0; i < FItems.size(); ++i) {
    TMenuItem& item = *FItems[i];
    if (!item.FVisible) continue;
    item.FId = static_cast<int32_t>(i) + 1;
    item.FOwner = this;
    if (FSync != nullptr) FSync->InsertItem(item);
  }
}

void TMenu::Relocalize(const util::TCallback<std::u16string(const std::u16string& key)>& textOf) {
  if (!textOf) return;
  for (size_t i = 0; i < FItems.size(); ++i) {
    TMenuItem& item = *FItems[i];
    // The item's name is its text key, and each caption that changes rebuilds the menu.
    if (item.FName.empty() || item.IsSeparator()) continue;
    item.SetCaption(textOf(item.FName));
  }
}

bool TMenu::Dispatch(int32_t id) {
  // 0 is the id of every item not placed in the menu, so it never dispatches.
  if (id == 0) return false;
  for (auto& item : FItems) {
    if (item->FId == id) {
      item->Click();
      return true;
    }
  }
  return false;
}

TMenuItemInfo MenuItemInfo(const TMenuItem& item, bool hasPicture) {
  TMenuItemInfo info;
  if (!item.Enabled()) info.fState |= kMfsDisabled;
  if (item.Checked()) info.fState |= kMfsChecked;
  if (item.Default()) info.fState |= kMfsDefault;
  info.wID = static_cast<uint32_t>(item.Id());
  // A separator's state and id are filled in, but only MIIM_TYPE is in its mask.
  if (item.IsSeparator()) {
    info.fMask = kMiimType;
    info.fType = kMftSeparator;
    return info;
  }
  info.fType = kMftString;
  // Windows refuses MIIM_TYPE together with MIIM_BITMAP: an item with a picture names its type
  // and string with the flags that replaced MIIM_TYPE.
  info.fMask = kMiimState | kMiimId | (hasPicture ? kMiimFtype | kMiimString | kMiimBitmap : kMiimType);
  return info;
}

}  // namespace vcl
