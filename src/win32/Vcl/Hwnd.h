#pragma once
// THwnd: an object that owns a hidden message window (the process's "TPUtilWindow" class) and
// receives its messages. The base of timers, menus and the tray icon.
#include <windows.h>

#include "Utils/Callback.h"

#include "UtilWindow.h"

namespace vcl::win {

using TMessage = win32::TMessage;
// A message entry that replaces an object's own handling.
using TWndMethod = util::TCallback<void(TMessage&)>;

class THwnd : private win32::IMessageReceiver {
 public:
  THwnd();
  // Every message goes to proc instead of the object's handlers.
  explicit THwnd(TWndMethod proc);
  THwnd(const THwnd&) = delete;
  THwnd& operator=(const THwnd&) = delete;
  // Destroys the window; its last messages get the default treatment.
  virtual ~THwnd();

  HWND Handle() const { return FWindow.Handle(); }

  // Builds a message with result 0, passes it to WndProc and returns its result.
  LRESULT Perform(UINT msg, WPARAM wParam, LPARAM lParam);

 protected:
  // The proc when one was given, else the object's handlers; unhandled messages end in
  // DefaultHandler.
  virtual void WndProc(TMessage& message);
  // DefWindowProcW.
  void DefaultHandler(TMessage& message);

 private:
  void ReceiveMessage(TMessage& message) override;

  win32::TUtilWindow FWindow;
  TWndMethod FProc;
};

}  // namespace vcl::win
