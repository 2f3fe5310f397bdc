#pragma once
// TTrayIcon: the notification-area icon. Its hidden window receives the shell's callback message
// (decoded by the core's TTrayCallback: mouse events, click, double click, the popup menu with its
// re-entrancy guard) and the shell's "TaskbarCreated" broadcast, on which a visible icon is added
// again (the shell forgets its icons when it restarts). UI thread only.
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "Hwnd.h"
#include "Menus.h"
#include "Utils/Callback.h"
#include "Vcl/TrayIcon.h"

namespace vcl::win {

using vcl::TMouseButton;

class TTrayIcon : public THwnd, private vcl::ITrayIconEvents {
 public:
  using TNotifyEvent = util::TCallback<void(TTrayIcon& sender)>;
  // Cursor position in screen coordinates.
  using TMouseEvent = util::TCallback<void(TTrayIcon& sender, TMouseButton button, int32_t x, int32_t y)>;

  // Makes the icon's window and loads the icon "MAINICON"; the icon is not shown until SetVisible.
  TTrayIcon();
  // Takes a visible icon out of the notification area.
  ~TTrayIcon() override;

  bool Visible() const { return FVisible; }
  // True: added to the notification area; false: deleted from it.
  void SetVisible(bool visible);
  // The tooltip, cut to what the shell takes (127 characters, no half surrogate pair).
  const std::u16string& Hint() const { return FHint; }
  void SetHint(std::u16string_view hint);
  // The icon from a resource of the executable, at the size the notification area shows
  // (SM_CXSMICON); a visible icon changes at once.
  void SetIconResource(const wchar_t* resourceName);
  HICON IconHandle() const { return FIcon; }

  // The menu a right click opens (not owned; nullptr: none).
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* menu) { FPopupMenu = menu; }
  bool IsPopupShowing() const { return FCallback.IsPopupShowing(); }

  void SetOnClick(TNotifyEvent handler) { FOnClick = std::move(handler); }
  void SetOnDblClick(TNotifyEvent handler) { FOnDblClick = std::move(handler); }
  void SetOnBaloonClick(TNotifyEvent handler) { FOnBaloonClick = std::move(handler); }
  void SetOnMouseDown(TMouseEvent handler) { FOnMouseDown = std::move(handler); }
  void SetOnMouseUp(TMouseEvent handler) { FOnMouseUp = std::move(handler); }

  // The record handed to the shell.
  const NOTIFYICONDATAW& Data() const { return FData; }
  // The registered messages the icon's window answers by adding the icon again.
  UINT TaskbarCreatedMessage() const { return FTaskbarCreated; }
  UINT TaskbarButtonCreatedMessage() const { return FTaskbarButtonCreated; }

 protected:
  void InitData();
  // The shell's answer to NIM_ADD (then NIM_SETVERSION), NIM_DELETE, NIM_MODIFY.
  virtual bool Add();
  virtual bool Delete();
  virtual bool Modify();
  virtual void Click();
  virtual void DblClick();
  virtual void BaloonClick();
  virtual void MouseDown(TMouseButton button, int32_t x, int32_t y);
  virtual void MouseUp(TMouseButton button, int32_t x, int32_t y);
  // Runs the popup menu at the point (screen coordinates) until it closes.
  virtual void ShowPopup(TPoint point);

  void WndProc(TMessage& message) override;

 private:
  // vcl::ITrayIconEvents, for the callback being handled.
  void MouseDown(TMouseButton button) override;
  void MouseUp(TMouseButton button) override;
  bool PopupHasItems() override;
  void ForegroundMainWindow() override;
  void ShowPopup() override;
  void DefaultHandling() override;

  void FreeIcon();

  std::u16string FHint;
  bool FVisible = false;
  HICON FIcon = nullptr;
  TPopupMenu* FPopupMenu = nullptr;
  vcl::TTrayCallback FCallback;
  TMessage* FCallbackMessage = nullptr;  // the callback message being handled
  NOTIFYICONDATAW FData{};
  UINT FTaskbarCreated = 0;
  UINT FTaskbarButtonCreated = 0;
  TNotifyEvent FOnClick;
  TNotifyEvent FOnDblClick;
  TNotifyEvent FOnBaloonClick;
  TMouseEvent FOnMouseDown;
  TMouseEvent FOnMouseUp;
};

}  // namespace vcl::win
