// The pacing of the download's reads: large on a fast link, about what has arrived on a slow one.
#include <gtest/gtest.h>

#include <vector>

#include "Stub/ReadPace.h"

namespace {

using stub::ReadPace;
constexpr uint32_t kLimit = 256 * 1024;

TEST(ReadPace, TheFirstReadTakesWhatHasArrivedAtLeastOneByteAtMostTheBuffer) {
  const ReadPace pace;
  EXPECT_EQ(pace.DirectRequest(kLimit), 0u);
  EXPECT_EQ(pace.Request(8192, kLimit), 8192u);
  EXPECT_EQ(pace.Request(0, kLimit), 1u);  // finds the end of the body
  EXPECT_EQ(pace.Request(kLimit + 1, kLimit), kLimit);
}

// On a fast link each read doubles the last until the buffer's size, and from kDirectReadMin on
// reads no longer ask what has arrived first.
TEST(ReadPace, OnAFastLinkReadsGrowTwofoldToTheBufferAndSkipTheQuestion) {
  ReadPace pace;
  uint32_t request = pace.Request(8192, kLimit);
  std::vector<uint32_t> requests;
  for (int i = 0; i < 8; ++i) {
    pace.Record(request, request, 100);  // 100 µs: far faster than any read size here needs
    const uint32_t direct = pace.DirectRequest(kLimit);
    request = direct != 0 ? direct : pace.Request(1024, kLimit);
    requests.push_back(direct != 0 ? direct : 0);
  }
  EXPECT_EQ(requests, (std::vector<uint32_t>{0, 0, 65536, 131072, 262144, 262144, 262144, 262144}));
  // A small buffer is read whole once the pace allows it.
  EXPECT_EQ(pace.DirectRequest(512), 512u);
}

struct SlowCase {
  uint32_t got;
  uint64_t micros;
  uint32_t available;
  uint32_t expected;  // what the next read asks for: what the link brings in 50 ms, or what has arrived
};

TEST(ReadPace, OnASlowLinkAReadAsksForWhatArrivesInTheTargetTimeOrWhatHasArrived) {
  const SlowCase cases[] = {
      {8192, 1'000'000, 100, 409},      // 8 KiB/s: 409 bytes in 50 ms
      {8192, 1'000'000, 6000, 6000},    // more has arrived meanwhile: all of it
      {32768, 100'000, 0, 16384},       // 320 KiB/s: 16 KiB in 50 ms
      {4096, 50'000, 0, 4096},          // exactly the target
      {0, 2'000'000, 0, 1},             // nothing came: one byte, or what has arrived
  };
  for (const SlowCase& c : cases) {
    ReadPace pace;
    pace.Record(c.got == 0 ? 512 : c.got, c.got, c.micros);
    EXPECT_EQ(pace.DirectRequest(kLimit), 0u) << c.got << " in " << c.micros;
    EXPECT_EQ(pace.Request(c.available, kLimit), c.expected) << c.got << " in " << c.micros;
  }
}

// A link that slows down: the read after a slow one asks for what the new rate brings in the target
// time, however large the reads were before.
TEST(ReadPace, AfterALinkSlowsDownTheNextReadShrinksAtOnce) {
  ReadPace pace;
  pace.Record(kLimit, kLimit, 1000);
  EXPECT_EQ(pace.DirectRequest(kLimit), kLimit);
  pace.Record(kLimit, kLimit, 8'000'000);  // 32 KiB/s
  EXPECT_EQ(pace.DirectRequest(kLimit), 0u);
  EXPECT_EQ(pace.Request(0, kLimit), 1638u);
  // A read that takes no measurable time plans only the doubling.
  pace.Record(1638, 1638, 0);
  EXPECT_EQ(pace.Request(0, kLimit), 3276u);
}

}  // namespace
