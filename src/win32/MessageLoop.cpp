#include "MessageLoop.h"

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

void RunMessageLoop() {
  MSG message;
  BOOL result;
  while ((result = GetMessageW(&message, nullptr, 0, 0)) != 0) {
    if (result == -1) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    RethrowKeptException();
  }
}

}  // namespace win32
