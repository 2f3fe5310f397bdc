#pragma once
// A popup menu (TrackPopupMenuEx) or a message box runs a modal loop that blocks the test's
// thread until someone closes it. The watchdog does that from a thread of its own: it watches this
// process's visible top-level windows of one class and acts once on each one that appears.
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace vcltest {

constexpr wchar_t kMenuWindowClass[] = L"#32768";
constexpr wchar_t kDialogWindowClass[] = L"#32770";

class TWindowWatchdog {
 public:
  // Runs on the watchdog's thread with the window found; it should post, not send.
  using TAction = std::function<void(HWND window)>;

  // Acts on a window once it has been visible for settleMs (so what shows is also on the screen).
  TWindowWatchdog(std::wstring className, TAction action, DWORD settleMs = 100);
  ~TWindowWatchdog();
  TWindowWatchdog(const TWindowWatchdog&) = delete;
  TWindowWatchdog& operator=(const TWindowWatchdog&) = delete;

  // Windows acted on so far (counted as the action starts, so a modal loop the action ends has
  // been counted when it returns).
  int Handled() const { return FHandled.load(); }

 private:
  static DWORD WINAPI ThreadMain(void* self);
  void Watch();
  HWND FindNewWindow();

  std::wstring FClassName;
  TAction FAction;
  DWORD FSettleMs;
  std::atomic<bool> FStop{false};
  std::atomic<int> FHandled{0};
  std::vector<HWND> FSeen;
  HANDLE FThread = nullptr;
};

// Closes a popup menu: Escape, then (were it still open half a second later) WM_CANCELMODE, which
// is how EndMenu ends a menu's modal loop.
TWindowWatchdog::TAction CloseMenu();
// Picks the menu's item that many steps down from the top with the keyboard (Down ×n, Enter);
// the first Down selects the first item.
TWindowWatchdog::TAction PickMenuItem(int downPresses);
// Presses a button of a message box or dialog (IDOK, IDCANCEL, IDYES, IDNO, ...).
TWindowWatchdog::TAction PressDialogButton(int buttonId);

}  // namespace vcltest
