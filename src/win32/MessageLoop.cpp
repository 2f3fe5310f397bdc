#include "MessageLoop.h"

#include <memory>

#include "ThreadSlot.h"
#include "win32/Vcl/ToolkitMessages.h"

namespace win32 {
namespace {

// Each thread's kept exception, held on the heap from its keeping to its throw.
ThreadSlot<std::exception_ptr>& KeptException() {
  static auto* slot = new ThreadSlot<std::exception_ptr>;  // never freed: threads may outlive statics
  return *slot;
}

void RethrowKeptException() {
  std::unique_ptr<std::exception_ptr> kept(KeptException().Get());
  if (!kept) return;
  KeptException().Set(nullptr);
  std::rethrow_exception(*kept);
}

}  // namespace

void KeepWindowProcException(std::exception_ptr exception) noexcept {
  if (KeptException().Get()) return;
  auto kept = std::make_unique<std::exception_ptr>(std::move(exception));
  if (KeptException().Set(kept.get())) kept.release();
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
