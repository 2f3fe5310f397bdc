/*
 * A thread started in the constructor polls top-level windows every 10 ms for a visible window of
 * this process with the watched class that is not in FSeen. It waits out the settle time, counts
 * the window, runs the action, and then waits up to about two seconds for the window to go. FSeen
 * is used only by that thread, while FStop and FHandled are atomics shared with the owner. The
 * destructor sets FStop and joins the thread.
 */
#include "Watchdog.h"

#include <algorithm>

namespace vcltest {
namespace {

struct TSearch {
  const std::wstring* ClassName;
  const std::vector<HWND>* Seen;
  HWND Found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<TSearch*>(parameter);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
  // Longer class names are truncated to 63 characters and would not match.
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  if (*search.ClassName != className) return TRUE;
  if (std::find(search.Seen->begin(), search.Seen->end(), window) != search.Seen->end()) return TRUE;
  search.Found = window;
  return FALSE;
}

void PostKey(HWND window, WPARAM key) {
  // lParam 1 means a repeat count of 1. The key-up value also sets bits 30 and 31, the
  // previous-state and transition flags a real key release carries.
  PostMessageW(window, WM_KEYDOWN, key, 1);
  PostMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

}  // namespace

TWindowWatchdog::TWindowWatchdog(std::wstring className, TAction action, DWORD settleMs)
    : FClassName(std::move(className)), FAction(std::move(action)), FSettleMs(settleMs) {
  FThread = CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr);
}

TWindowWatchdog::~TWindowWatchdog() {
  // Watch checks FStop at each step, but an action already running must return before the
  // destructor finishes.
  FStop = true;
  if (FThread) {
    WaitForSingleObject(FThread, INFINITE);
    CloseHandle(FThread);
  }
}

DWORD WINAPI TWindowWatchdog::ThreadMain(void* self) {
  static_cast<TWindowWatchdog*>(self)->Watch();
  return 0;
}

HWND TWindowWatchdog::FindNewWindow() {
  // Windows that are gone no longer count as seen: a handle value may come back.
  FSeen.erase(std::remove_if(FSeen.begin(), FSeen.end(), [](HWND w) { return !IsWindow(w) || !IsWindowVisible(w); }),
              FSeen.end());
  TSearch search{&FClassName, &FSeen, nullptr};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

void TWindowWatchdog::Watch() {
  while (!FStop) {
    const HWND window = FindNewWindow();
    if (window == nullptr) {
      Sleep(10);
      continue;
    }
    Sleep(FSettleMs);
    // A window that closed during the settle time is skipped without being counted.
    if (!IsWindow(window) || !IsWindowVisible(window)) continue;
    ++FHandled;
    if (FAction) FAction(window);
    // Waits for it to go, so that a later window with the same handle counts as a new one.
    for (int i = 0; i < 200 && !FStop && IsWindow(window) && IsWindowVisible(window); ++i) Sleep(10);
    // A window that is still visible, either after about two seconds or because of a stop, is
    // remembered so it is not acted on again.
    if (IsWindow(window) && IsWindowVisible(window)) FSeen.push_back(window);
  }
}

TWindowWatchdog::TAction CloseMenu() {
  return [](HWND menu) {
    PostKey(menu, VK_ESCAPE);
    for (int i = 0; i < 50 && IsWindowVisible(menu); ++i) Sleep(10);
    if (IsWindowVisible(menu)) PostMessageW(menu, WM_CANCELMODE, 0, 0);
  };
}

TWindowWatchdog::TAction PickMenuItem(int downPresses) {
  return [downPresses](HWND menu) {
    for (int i = 0; i < downPresses; ++i) PostKey(menu, VK_DOWN);
    PostKey(menu, VK_RETURN);
  };
}

TWindowWatchdog::TAction PressDialogButton(int buttonId) {
  // The button id goes in the low word and BN_CLICKED in the high word; posting keeps the watchdog
  // thread from blocking on the box's modal loop.
  return [buttonId](HWND dialog) { PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), 0); };
}

}  // namespace vcltest
