#pragma once
// A hidden utility window whose messages go to an object: the process's own window class
// "TPUtilWindow" (a tool-window pop-up without parent, size or title, or a message-only window). The
// window belongs to the thread that creates it; create and destroy it on that thread.
#include <windows.h>

namespace win32 {

struct TMessage {
  UINT Msg;
  WPARAM WParam;
  LPARAM LParam;
  LRESULT Result;
};

class IMessageReceiver {
 public:
  virtual void ReceiveMessage(TMessage& Message) = 0;

 protected:
  ~IMessageReceiver() = default;
};

class TUtilWindow {
 public:
  // Creates the window; Handle() is 0 when that failed. Until a receiver is set (and so during the
  // window's creation) its messages get the default treatment.
  TUtilWindow();
  // messageOnly: a message-only window (parent HWND_MESSAGE), which gets no broadcasts and which
  // Wine's display driver does not back with a window of its own, so a thread whose only window it is
  // opens no display connection (about 0.8 MB of private memory under Wine).
  explicit TUtilWindow(bool messageOnly);
  TUtilWindow(const TUtilWindow&) = delete;
  TUtilWindow& operator=(const TUtilWindow&) = delete;
  // Destroys the window; the receiver still sees the destruction messages.
  ~TUtilWindow();

  HWND Handle() const { return FHwnd; }
  void SetReceiver(IMessageReceiver* AReceiver);

 private:
  HWND FHwnd = nullptr;
};

}  // namespace win32
