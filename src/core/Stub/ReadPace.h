#pragma once
// How much each read of the download asks for. A WinINet read returns only once all it asked for
// has arrived (or the body has ended), and closing the request does not end a read that already
// waits everywhere (Wine 8 does not), so a pause takes effect when the current read returns. Each
// read therefore asks for what the link brings in about kTargetMicros at the rate the last read
// measured, at most twice what that read asked for and never more than the caller's buffer: on a
// fast link reads are large and few, on a slow one they return about as often as data arrives.
#include <cstdint>

namespace stub {

// The largest piece of the download read and written at once.
inline constexpr uint32_t kDownloadPieceSize = 256 * 1024;

class ReadPace {
 public:
  // How long one read should take at the measured rate.
  static constexpr uint64_t kTargetMicros = 50'000;
  // A read planned smaller than this first asks what has already arrived and takes at least that;
  // a larger one saves that call.
  static constexpr uint32_t kDirectReadMin = 64 * 1024;

  // The size of the next read when it need not ask what has arrived first; 0 when it should.
  uint32_t DirectRequest(uint32_t limit) const;
  // The size of the next read once `available` bytes are known to have arrived: at least those (and
  // at least 1, which finds the end of the body), at most limit.
  uint32_t Request(uint32_t available, uint32_t limit) const;
  // A read asked for `requested` bytes and got `got` in `elapsedMicros`, its wait for data included.
  void Record(uint32_t requested, uint32_t got, uint64_t elapsedMicros);

 private:
  uint64_t planned_ = 0;  // 0 until the first read: that one takes what has arrived
};

}  // namespace stub
