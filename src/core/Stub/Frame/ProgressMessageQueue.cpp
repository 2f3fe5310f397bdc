/*
 * Carries the engine's notifications from any thread to the UI thread. Push appends under the lock
 * and posts at most one wake-up until TakeAll resets the flag. TakeAll drains the records in the
 * order they arrived, and Close stops both for good.
 */
#include "Stub/Frame/ProgressMessageQueue.h"

namespace stub::frame {

void TInstallMessageQueue::Push(TInstallMessageRecord record) {
  platform::LockGuard lock(FLock);
  if (FClosed) return;
  // At 1024 waiting records the oldest is dropped before the new one is appended, so the size
  // never exceeds kMaxPending.
  if (FRecords.size() >= kMaxPending) FRecords.pop_front();
  FRecords.push_back(std::move(record));
  if (FWakePending) return;
  // A wake-up that could not be posted is tried again with the next record.
  FWakePending = FWake && FWake();
}

std::vector<TInstallMessageRecord> TInstallMessageQueue::TakeAll() {
  platform::LockGuard lock(FLock);
  // Cleared before draining, so the next Push posts a fresh wake-up instead of leaving its record
  // unseen.
  FWakePending = false;
  if (FClosed) return {};
  std::vector<TInstallMessageRecord> records(std::make_move_iterator(FRecords.begin()),
                                             std::make_move_iterator(FRecords.end()));
  FRecords.clear();
  return records;
}

void TInstallMessageQueue::Close() {
  platform::LockGuard lock(FLock);
  FClosed = true;
  FRecords.clear();
}

size_t TInstallMessageQueue::Pending() const {
  platform::LockGuard lock(FLock);
  return FRecords.size();
}

util::TCallback<void(const TWMInstallMessage&)> MakeQueuedStatusHandler(std::shared_ptr<TInstallMessageQueue> queue,
                                                                      util::TCallback<int32_t()> installerState) {
  return [queue = std::move(queue), installerState = std::move(installerState)](const TWMInstallMessage& message) {
    // The state is read on the notifying thread at that moment; without a state callback it is 0.
    queue->Push({message, installerState ? installerState() : 0});
  };
}

}  // namespace stub::frame
