#pragma once
// A plain top-level window for tests to put controls on (or to receive messages): a class of its
// own registered once, white, destroyed with the object.
#include <windows.h>

namespace vcltest {

class THostWindow {
 public:
  // A visible borderless window at (x, y) of w x h device pixels.
  THostWindow(const wchar_t* className, int x, int y, int w, int h);
  // A hidden window that only receives messages.
  THostWindow(const wchar_t* className, WNDPROC proc);
  ~THostWindow();
  THostWindow(const THostWindow&) = delete;
  THostWindow& operator=(const THostWindow&) = delete;

  HWND Handle() const { return FWindow; }

 private:
  HWND FWindow = nullptr;
};

}  // namespace vcltest
