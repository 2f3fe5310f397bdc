// The exception a guarded window procedure keeps for its thread's message loop (MessageLoop.h).
// A file of its own: the stub, built without exceptions, never keeps one, and so links none of the
// runtime's exception support through it.
#include <memory>

#include "MessageLoop.h"
#include "ThreadSlot.h"

namespace win32 {
namespace {

// Each thread's kept exception, held on the heap from its keeping to its throw.
ThreadSlot<std::exception_ptr>& KeptException() {
  static auto* slot = new ThreadSlot<std::exception_ptr>;  // never freed: threads may outlive statics
  return *slot;
}

}  // namespace

std::exception_ptr TakeWindowProcException() noexcept {
  std::unique_ptr<std::exception_ptr> kept(KeptException().Get());
  if (!kept) return nullptr;
  KeptException().Set(nullptr);
  return std::move(*kept);
}

void KeepWindowProcException(std::exception_ptr exception) noexcept {
  if (KeptException().Get()) return;
  auto kept = std::make_unique<std::exception_ptr>(std::move(exception));
  if (KeptException().Set(kept.get())) kept.release();
}

}  // namespace win32
