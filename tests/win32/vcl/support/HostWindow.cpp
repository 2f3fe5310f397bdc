/*
 * Registers a window class for the module on first use and creates a popup window of it; the
 * destructor destroys that window. The sized constructor makes a visible window handled by
 * DefWindowProcW, and the other makes a hidden zero-size window handled by the caller's procedure.
 */
#include "HostWindow.h"

namespace vcltest {

namespace {

// If GetClassInfoExW finds the class, it is already registered, so the first registration's
// procedure wins for that name and a later call with another proc is ignored.
void RegisterOnce(const wchar_t* className, WNDPROC proc) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  if (GetClassInfoExW(GetModuleHandleW(nullptr), className, &windowClass)) return;
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = className;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  RegisterClassExW(&windowClass);
}

}  // namespace

THostWindow::THostWindow(const wchar_t* className, int x, int y, int w, int h) {
  RegisterOnce(className, DefWindowProcW);
  FWindow = CreateWindowExW(0, className, L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, w, h, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
}

THostWindow::THostWindow(const wchar_t* className, WNDPROC proc) {
  RegisterOnce(className, proc);
  FWindow = CreateWindowExW(0, className, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr),
                            nullptr);
}

THostWindow::~THostWindow() {
  if (FWindow != nullptr) DestroyWindow(FWindow);
}

}  // namespace vcltest
