#pragma once
// The road of the engine's notifications to the progress page. The engine calls its status handler
// on its worker thread (download actions) and on the UI thread (the full installer's reports); the
// page's label, bar and button belong to the UI thread. So the handler only copies each record into
// this queue and wakes the page's window with one posted message; the page, on the UI thread, takes
// the records out in the order they came and applies them.
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "Platform/Threads.h"
#include "Stub/Frame/ProgressStatus.h"
#include "Utils/Callback.h"

namespace stub::frame {

class TInstallMessageQueue {
 public:
  // Posts the wake-up message to the page's window; false when it could not be posted.
  using Wake = util::TCallback<bool()>;

  // Records beyond this many waiting ones push out the oldest (a peer flooding the stub with reports
  // while the UI thread is busy cannot grow the queue without end).
  static constexpr size_t kMaxPending = 1024;

  explicit TInstallMessageQueue(Wake wake) : FWake(std::move(wake)) {}

  // Any thread. Appends the record and wakes the page unless a wake-up is already on its way.
  // After Close it does nothing.
  void Push(TInstallMessageRecord record);
  // UI thread, on the wake-up message: every waiting record, oldest first.
  std::vector<TInstallMessageRecord> TakeAll();
  // UI thread, before the page goes: no record is taken and no wake-up is posted any more, also by
  // a Push already under way on another thread.
  void Close();

  size_t Pending() const;

 private:
  mutable platform::Lock FLock;
  Wake FWake;  // called under the lock, so that Close really ends it; posting never blocks
  std::deque<TInstallMessageRecord> FRecords;
  bool FWakePending = false;
  bool FClosed = false;
};

// The engine's status handler for a page: each notification, with the engine's state read at once,
// goes into the queue. The handler keeps the queue alive, so a late call after the page has gone
// (and closed it) is harmless.
util::TCallback<void(const TWMInstallMessage&)> MakeQueuedStatusHandler(std::shared_ptr<TInstallMessageQueue> queue,
                                                                      util::TCallback<int32_t()> installerState);

}  // namespace stub::frame
