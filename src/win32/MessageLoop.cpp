#include "MessageLoop.h"

#include "win32/Vcl/ToolkitMessages.h"

namespace win32 {
namespace {

thread_local std::exception_ptr keptException;

void RethrowKeptException() {
  if (!keptException) return;
  std::exception_ptr exception = std::exchange(keptException, nullptr);
  std::rethrow_exception(exception);
}

}  // namespace

void KeepWindowProcException(std::exception_ptr exception) noexcept {
  if (!keptException) keptException = std::move(exception);
}

bool RouteDialogKey(const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  if (!message.hwnd) return false;
  const HWND root = GetAncestor(message.hwnd, GA_ROOT);
  if (!root || (GetWindowLongPtrW(root, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) == 0) return false;
  return SendMessageW(root, vcl::win::CM_DIALOGKEY, 0, reinterpret_cast<LPARAM>(&message)) != 0;
}

void RunMessageLoop() {
  MSG message;
  BOOL result;
  while ((result = GetMessageW(&message, nullptr, 0, 0)) != 0) {
    if (result == -1) continue;
    if (RouteDialogKey(message)) {
      RethrowKeptException();
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
    RethrowKeptException();
  }
}

}  // namespace win32
