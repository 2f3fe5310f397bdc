#include "BoundedHttpRequest.h"

#include <windows.h>
#include <wininet.h>

#include <memory>

#include "UniqueHandle.h"

namespace win32 {
namespace {

// Shared by the caller and the worker; whichever finishes last frees it.
struct SharedTransfer {
  HttpTransfer transfer = nullptr;
  platform::HttpRequestOptions request;
  SRWLOCK lock = SRWLOCK_INIT;
  const platform::HttpBodySink* sink = nullptr;  // under lock; null once the caller has given up
  bool abandoned = false;                         // under lock
  uint32_t status = 0;                            // under lock
  bool ok = false;                                // read by the caller after the worker has ended
  DWORD error = 0;
};

class Locked {
 public:
  explicit Locked(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  ~Locked() { ReleaseSRWLockExclusive(&lock_); }

 private:
  SRWLOCK& lock_;
};

void Work(SharedTransfer& shared) {
  // Each piece reaches the caller's sink under the lock, so it never runs after the caller gave up.
  const auto forwardPiece = [&shared](const uint8_t* data, size_t size) {
    const Locked locked(shared.lock);
    if (shared.abandoned) return false;
    return !shared.sink || (*shared.sink)(data, size);
  };
  const platform::HttpBodySink forward = forwardPiece;
  uint32_t status = 0;
  shared.ok = shared.transfer(shared.request, forward, status);
  shared.error = GetLastError();
  const Locked locked(shared.lock);
  shared.status = status;
}

DWORD WINAPI WorkerEntry(void* parameter) {
  const std::unique_ptr<std::shared_ptr<SharedTransfer>> shared(static_cast<std::shared_ptr<SharedTransfer>*>(parameter));
  Work(**shared);
  return 0;
}

}  // namespace

bool RunHttpTransferWithin(uint32_t totalMs, HttpTransfer transfer, const platform::HttpRequestOptions& request,
                           const platform::HttpBodySink& sink, uint32_t& status) {
  status = 0;
  auto shared = std::make_shared<SharedTransfer>();
  shared->transfer = transfer;
  shared->request = request;
  shared->sink = sink ? &sink : nullptr;
  auto parameter = std::make_unique<std::shared_ptr<SharedTransfer>>(shared);
  const UniqueHandle worker(CreateThread(nullptr, 0, WorkerEntry, parameter.get(), 0, nullptr));
  if (!worker) return false;
  parameter.release();  // the worker owns its reference now

  if (WaitForSingleObject(worker.get(), totalMs) == WAIT_OBJECT_0) {
    status = shared->status;
    SetLastError(shared->error);
    return shared->ok;
  }
  const Locked locked(shared->lock);
  shared->abandoned = true;
  shared->sink = nullptr;
  status = shared->status;
  SetLastError(ERROR_INTERNET_TIMEOUT);
  return false;
}

}  // namespace win32
