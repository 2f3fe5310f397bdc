/*
 * Pumps one message at a time for the UI thread, offering a key to its control-parent form as
 * CM_DIALOGKEY before translation.
 */
#include "MessageLoop.h"

#include "win32/Vcl/ToolkitMessages.h"

namespace win32 {

bool RouteDialogKey(const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  if (!message.hwnd) return false;
  const HWND root = GetAncestor(message.hwnd, GA_ROOT);
  if (!root || (GetWindowLongPtrW(root, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) == 0) return false;
  return SendMessageW(root, vcl::win::CM_DIALOGKEY, 0, reinterpret_cast<LPARAM>(&message)) != 0;
}

bool DispatchNextMessage() {
  MSG message;
  const BOOL result = GetMessageW(&message, nullptr, 0, 0);
  if (result == 0) return false;
  // A failed GetMessageW is skipped and the loop goes on; a key the form used is never translated,
  // so it yields no WM_CHAR.
  if (result == -1 || RouteDialogKey(message)) return true;
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return true;
}

}  // namespace win32
