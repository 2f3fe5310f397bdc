/*
 * Mirrors the core's menu model into a Windows HMENU. The constructor registers the menu as its
 * own sync target, and the model's RemoveItem, RecreateHandle, InsertItem and UpdateItem calls are
 * answered here with MENUITEMINFOW records built by ItemInfo, whose pictures come from a
 * per-resource cache. The hidden window's WndProc turns WM_COMMAND back into Dispatch and
 * CM_LOCALIZE into Relocalize. TPopupMenu only swaps the kind of handle and runs it with
 * TrackPopupMenuEx after a Rebuild.
 */
#include "Menus.h"

#include <climits>

#include "Project/Localizer.h"
#include "ToolkitMessages.h"
#include "WideString.h"

namespace vcl::win {
namespace {

// Used when no text source is set, so CM_LOCALIZE reads from whatever table the localizer holds at
// that moment.
std::u16string LocalizedText(const std::u16string& key) {
  return project::TLocalizer::GetStringsTable()->GetValueByName(key);
}

// The record InsertMenuItemW and SetMenuItemInfoW take; caption must outlive the call.
MENUITEMINFOW ItemInfo(const TMenuItem& item, HBITMAP picture, std::u16string& caption) {
  // The core decides mask, type, state and id; the picture only tells it whether a bitmap is
  // present.
  const vcl::TMenuItemInfo model = vcl::MenuItemInfo(item, picture != nullptr);
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = model.fMask;
  info.fType = model.fType;
  info.fState = model.fState;
  info.wID = model.wID;
  // Separators get neither text nor bitmap. The text is written into the caller's string so
  // dwTypeData points at storage that outlives this function; a local copy would dangle once
  // ItemInfo returns.
  if (!item.IsSeparator()) {
    caption = item.Caption();
    info.dwTypeData = reinterpret_cast<wchar_t*>(caption.data());
    info.cch = static_cast<UINT>(caption.size());
    info.hbmpItem = picture;
  }
  return info;
}

}  // namespace

TMenu::TMenu() { SetSync(this); }

TPopupMenu::~TPopupMenu() = default;

TMenu::~TMenu() {
  // Unhooked first, so the model cannot call back into a menu whose handle and pictures are being
  // freed.
  SetSync(nullptr);
  DestroyMenuHandle(FHandle);
  FreePictures();
}

HMENU TMenu::Handle() {
  // Made here rather than in the constructor, so the virtual CreateMenuHandle reaches TPopupMenu's
  // override.
  if (FHandle == nullptr) FHandle = CreateMenuHandle();
  return FHandle;
}

void TMenu::Popup(TPoint) {}

HMENU TMenu::CreateMenuHandle() { return CreateMenu(); }

// Takes the member by reference so it is reset to null and Handle() makes a fresh one next time.
void TMenu::DestroyMenuHandle(HMENU& handle) {
  if (handle != nullptr) DestroyMenu(handle);
  handle = nullptr;
}

void TMenu::SetPictureLoader(TPictureLoader loader) {
  // The cached pictures belong to the previous loader (or to the resources), so they are dropped
  // before the new loader is used.
  FreePictures();
  FPictureLoader = std::move(loader);
}

void TMenu::RemoveItem(const TMenuItem& item) {
  if (FHandle != nullptr) RemoveMenu(FHandle, static_cast<UINT>(item.Id()), MF_BYCOMMAND);
}

void TMenu::RecreateHandle() {
  // Leaves an empty handle of the right kind in place at once.
  DestroyMenuHandle(FHandle);
  Handle();
}

void TMenu::InsertItem(const TMenuItem& item) {
  const HMENU menu = Handle();
  // CreateMenu can fail; nothing is inserted then.
  if (menu == nullptr) return;
  std::u16string caption;
  const MENUITEMINFOW info = ItemInfo(item, PictureOf(item), caption);
  // Appended by position: the visible items arrive in list order.
  InsertMenuItemW(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &info);
}

void TMenu::UpdateItem(const TMenuItem& item) {
  // Items with id 0 are skipped, since the update looks the item up by command id (FALSE).
  if (FHandle == nullptr || item.Id() == 0) return;
  std::u16string caption;
  const MENUITEMINFOW info = ItemInfo(item, PictureOf(item), caption);
  SetMenuItemInfoW(FHandle, static_cast<UINT>(item.Id()), FALSE, &info);
}

// Each resource name is loaded once. Without a loader a TBitmap is kept in FBitmaps; with one, the
// result is kept in FPictures, including null after a failed load, so a missing picture is not
// retried on every insert.
HBITMAP TMenu::PictureOf(const TMenuItem& item) {
  const std::u16string& resource = item.PictureResource();
  if (item.IsSeparator() || resource.empty()) return nullptr;
  if (!FPictureLoader) {
    // operator[] adds an empty slot on first use, which the next line fills.
    std::unique_ptr<TBitmap>& bitmap = FBitmaps[resource];
    if (!bitmap) bitmap = std::make_unique<TBitmap>(resource);
    return bitmap->BitmapHandle();  // null when there is no such picture
  }
  const auto known = FPictures.find(resource);
  if (known != FPictures.end()) return known->second;
  HBITMAP picture = FPictureLoader(resource);
  // A failed load may come back as -1 (HBMMENU_CALLBACK to a menu): never hand that on.
  if (picture == reinterpret_cast<HBITMAP>(-1)) picture = nullptr;
  FPictures.emplace(resource, picture);
  return picture;
}

void TMenu::FreePictures() {
  for (auto& [name, picture] : FPictures) {
    // Only the loader's handles are deleted here; FBitmaps' entries go with their TBitmap objects
    // on clear.
    if (picture != nullptr) DeleteObject(picture);
  }
  FPictures.clear();
  FBitmaps.clear();
}

void TMenu::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_COMMAND:
      // A command above INT32_MAX cannot be an int32_t item id; commands that Dispatch does not
      // take fall through to THwnd.
      if (message.WParam <= static_cast<WPARAM>(INT32_MAX) && Dispatch(static_cast<int32_t>(message.WParam))) {
        message.Result = 0;
        return;
      }
      break;
    case CM_LOCALIZE:
      Relocalize(FTextSource ? FTextSource : TTextSource(LocalizedText));
      message.Result = 0;
      return;
    default:
      break;
  }
  THwnd::WndProc(message);
}

HMENU TPopupMenu::CreateMenuHandle() { return CreatePopupMenu(); }

void TPopupMenu::Show(TPoint screenPoint) {
  // Rebuilt first so the handle holds the model's current items before it is tracked.
  Rebuild();
  TrackPopupMenuEx(Handle(), 0, screenPoint.X, screenPoint.Y, WindowHandle(), nullptr);
  // Ends the menu's mode properly when it was shown for a window that is not in front.
  PostMessageW(WindowHandle(), WM_NULL, 0, 0);
}

}  // namespace vcl::win
