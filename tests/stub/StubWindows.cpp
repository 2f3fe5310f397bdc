#include "StubWindows.h"

#include <commctrl.h>

namespace stubtest {

namespace {

constexpr UINT kAnswerTimeoutMs = 2000;

struct ClassSearch {
  const wchar_t* className;
  bool visibleOnly;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectOfClass(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<ClassSearch*>(parameter);
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  if (lstrcmpW(name, search.className) == 0 && (!search.visibleOnly || IsWindowVisible(window)))
    search.found.push_back(window);
  return TRUE;
}

}  // namespace

std::vector<HWND> DescendantsOfClass(HWND parent, const wchar_t* className, bool visibleOnly) {
  ClassSearch search{className, visibleOnly, {}};
  if (parent) EnumChildWindows(parent, CollectOfClass, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForDescendant(HWND parent, const wchar_t* className, DWORD milliseconds) {
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  do {
    const std::vector<HWND> found = DescendantsOfClass(parent, className);
    if (!found.empty()) return found.front();
    Sleep(50);
  } while (GetTickCount64() < deadline && IsWindow(parent));
  return nullptr;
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

RECT ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

}  // namespace stubtest
