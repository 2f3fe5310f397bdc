#pragma once
// Windows menus over the core's menu model (Vcl/Menus.h): the model decides ids, states and
// rebuilds; this layer mirrors every change into an HMENU and turns the WM_COMMAND of a chosen
// item back into the item's Click. Each menu owns a hidden window that receives those commands
// and CM_LOCALIZE. UI thread only.
#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "Bitmap.h"
#include "Hwnd.h"
#include "Utils/Callback.h"
#include "Vcl/Menus.h"
#include "Vcl/UITypes.h"

namespace vcl::win {

using vcl::TMenuItem;
using vcl::TMenuSeparator;

class TMenu : public THwnd, public vcl::TMenu, private vcl::IMenuSync {
 public:
  // The text of a message key, for CM_LOCALIZE; by default the localizer's current table.
  using TTextSource = util::TCallback<std::u16string(const std::u16string& key)>;
  // The bitmap of an item's picture resource. The menu owns what it returns (DeleteObject when
  // the menu goes); 0 means none. Without a loader the pictures are the executable's resources.
  using TPictureLoader = util::TCallback<HBITMAP(const std::u16string& resourceId)>;

  TMenu();
  ~TMenu() override;

  // The menu's handle, made on first use; the items are in it after Rebuild.
  HMENU Handle();
  // The hidden window that receives the items' WM_COMMAND and CM_LOCALIZE.
  HWND WindowHandle() const { return THwnd::Handle(); }

  // Shows the menu at a point of the screen (a plain menu has nothing to pop up).
  virtual void Popup(TPoint screenPoint);

  void SetTextSource(TTextSource source) { FTextSource = std::move(source); }
  void SetPictureLoader(TPictureLoader loader);

 protected:
  virtual HMENU CreateMenuHandle();
  void DestroyMenuHandle(HMENU& handle);
  void WndProc(TMessage& message) override;

 private:
  // vcl::IMenuSync
  void RemoveItem(const TMenuItem& item) override;
  void RecreateHandle() override;
  void InsertItem(const TMenuItem& item) override;
  void UpdateItem(const TMenuItem& item) override;

  HBITMAP PictureOf(const TMenuItem& item);
  void FreePictures();

  HMENU FHandle = nullptr;
  TTextSource FTextSource;
  TPictureLoader FPictureLoader;
  std::map<std::u16string, HBITMAP> FPictures;  // by resource name; 0 = could not be loaded
  std::map<std::u16string, std::unique_ptr<TBitmap>> FBitmaps;  // without a loader
};

class TPopupMenu : public TMenu {
 public:
  // Out of line: one definition of the destructor and its base thunks for a link-time optimised
  // 32-bit build, however many units destroy a popup menu.
  ~TPopupMenu() override;
  // Rebuilds the menu and runs it at the point (screen coordinates) until it closes; the chosen
  // item's Click follows through the window's WM_COMMAND.
  void Show(TPoint screenPoint);
  void Popup(TPoint screenPoint) override { Show(screenPoint); }

 protected:
  HMENU CreateMenuHandle() override;
};

}  // namespace vcl::win
