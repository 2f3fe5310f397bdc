#include "StubWindows.h"

#include <commctrl.h>

#include <algorithm>

#include "StubProcess.h"

namespace stubtest {

namespace {

constexpr UINT kAnswerTimeoutMs = 2000;
// The page lays itself out once its texts are measured: until then its controls are not where a
// user sees them.
constexpr DWORD kLayoutSettleMs = 1500;

// Enumeration callbacks are stdcall on i686, which a lambda does not convert to: named functions.
BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

struct ProcessSearch {
  DWORD processId;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectProcessWindow(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<ProcessSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search.processId) search.found.push_back(window);
  return TRUE;
}

}  // namespace

bool WaitFor(const std::function<bool()>& done, DWORD milliseconds) {
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  while (GetTickCount64() < deadline) {
    if (done()) return true;
    Sleep(50);
  }
  return done();
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

std::vector<HWND> Descendants(HWND parent) {
  std::vector<HWND> found;
  if (parent) EnumChildWindows(parent, CollectWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::vector<HWND> DescendantsOfClass(HWND parent, const wchar_t* className, bool visibleOnly) {
  std::vector<HWND> found;
  for (HWND window : Descendants(parent))
    if (ClassOf(window) == className && (!visibleOnly || IsWindowVisible(window))) found.push_back(window);
  return found;
}

HWND WaitForDescendant(HWND parent, const wchar_t* className, DWORD milliseconds) {
  HWND found = nullptr;
  WaitFor(
      [&] {
        const std::vector<HWND> shown = DescendantsOfClass(parent, className);
        found = shown.empty() ? nullptr : shown.front();
        return found != nullptr || !IsWindow(parent);
      },
      milliseconds);
  return found;
}

std::vector<HWND> ButtonsLeftToRight(HWND parent) {
  std::vector<HWND> buttons = DescendantsOfClass(parent, L"TButton");
  std::sort(buttons.begin(), buttons.end(), [](HWND a, HWND b) { return ScreenRect(a).left < ScreenRect(b).left; });
  return buttons;
}

std::vector<HWND> ProcessWindowsOfClass(DWORD processId, const wchar_t* className, bool visibleOnly) {
  ProcessSearch search{processId, {}};
  EnumWindows(CollectProcessWindow, reinterpret_cast<LPARAM>(&search));
  std::vector<HWND> found;
  for (HWND window : search.found)
    if (ClassOf(window) == className && (!visibleOnly || IsWindowVisible(window))) found.push_back(window);
  return found;
}

HWND WaitForShownForm(const StubProcess& stub, const wchar_t* pageClass, DWORD milliseconds) {
  HWND form = stub.FindWindowOfClass(L"TMainForm", milliseconds);
  if (!form) return nullptr;
  const bool shown = WaitFor(
      [&] { return IsWindowVisible(form) && (!pageClass || !DescendantsOfClass(form, pageClass).empty()); },
      milliseconds);
  if (!shown) return nullptr;
  Sleep(kLayoutSettleMs);
  return form;
}

HWND WaitForStartButton(HWND form) {
  HWND page = WaitForDescendant(form, L"TFrameWelcome", 30000);
  if (!page) return nullptr;
  const std::vector<HWND> buttons = ButtonsLeftToRight(page);
  return buttons.empty() ? nullptr : buttons.front();
}

std::wstring ControlText(HWND window) {
  wchar_t text[1024] = {};
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                           kAnswerTimeoutMs, &copied))
    return {};
  return std::wstring(text, copied < 1024 ? copied : 1023);
}

int ProgressPosition(HWND bar) {
  DWORD_PTR position = 0;
  if (!SendMessageTimeoutW(bar, PBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &position)) return -1;
  return static_cast<int>(position);
}

bool ClickControl(HWND control) {
  RECT client{};
  if (!GetClientRect(control, &client)) return false;
  const LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
  return PostMessageW(control, WM_MOUSEMOVE, 0, middle) && PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, middle) &&
         PostMessageW(control, WM_LBUTTONUP, 0, middle);
}

void ClickWithMouse(HWND window) {
  const RECT r = ScreenRect(window);
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  Sleep(100);
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
}

RECT ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

}  // namespace stubtest
