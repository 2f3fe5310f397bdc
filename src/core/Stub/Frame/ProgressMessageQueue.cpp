#include "Stub/Frame/ProgressMessageQueue.h"

namespace stub::frame {

void TInstallMessageQueue::Push(TInstallMessageRecord record) {
  std::lock_guard<std::mutex> lock(FLock);
  if (FClosed) return;
  if (FRecords.size() >= kMaxPending) FRecords.pop_front();
  FRecords.push_back(std::move(record));
  if (FWakePending) return;
  // A wake-up that could not be posted is tried again with the next record.
  FWakePending = FWake && FWake();
}

std::vector<TInstallMessageRecord> TInstallMessageQueue::TakeAll() {
  std::lock_guard<std::mutex> lock(FLock);
  FWakePending = false;
  if (FClosed) return {};
  std::vector<TInstallMessageRecord> records(std::make_move_iterator(FRecords.begin()),
                                             std::make_move_iterator(FRecords.end()));
  FRecords.clear();
  return records;
}

void TInstallMessageQueue::Close() {
  std::lock_guard<std::mutex> lock(FLock);
  FClosed = true;
  FRecords.clear();
}

size_t TInstallMessageQueue::Pending() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FRecords.size();
}

std::function<void(const TWMInstallMessage&)> MakeQueuedStatusHandler(std::shared_ptr<TInstallMessageQueue> queue,
                                                                      std::function<int32_t()> installerState) {
  return [queue = std::move(queue), installerState = std::move(installerState)](const TWMInstallMessage& message) {
    queue->Push({message, installerState ? installerState() : 0});
  };
}

}  // namespace stub::frame
