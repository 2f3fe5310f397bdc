#include "Hwnd.h"

#include "MessageLoop.h"

namespace vcl::win {

THwnd::THwnd() { FWindow.SetReceiver(this); }

THwnd::THwnd(TWndMethod proc) : FProc(std::move(proc)) { FWindow.SetReceiver(this); }

// The derived parts are gone by now: the window's last messages must not reach them.
THwnd::~THwnd() { FWindow.SetReceiver(nullptr); }

LRESULT THwnd::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage message{msg, wParam, lParam, 0};
  WndProc(message);
  return message.Result;
}

void THwnd::WndProc(TMessage& message) {
  if (FProc)
    FProc(message);
  else
    DefaultHandler(message);
}

void THwnd::DefaultHandler(TMessage& message) {
  message.Result = DefWindowProcW(Handle(), message.Msg, message.WParam, message.LParam);
}

void THwnd::ReceiveMessage(TMessage& message) {
  // An exception cannot unwind through the system's frames; the message loop throws it again.
  message.Result = win32::CallWindowProcGuarded([&]() -> LRESULT {
    WndProc(message);
    return message.Result;
  });
}

}  // namespace vcl::win
