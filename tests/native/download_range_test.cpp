// The Content-Range of a resumed download and the If-Range date.
#include <gtest/gtest.h>

#include <string>

#include "Stub/DownloadRange.h"

namespace {

using stub::ContentRange;
using stub::ParseContentRange;

// The one ContentRange is reused for all three parses, and each parse's fields are checked before
// the next call.
TEST(ContentRangeHeader, ParsesTheThreeForms) {
  ContentRange range;
  ASSERT_TRUE(ParseContentRange("bytes 100-199/200", range));
  EXPECT_TRUE(range.satisfied);
  EXPECT_EQ(range.first, 100u);
  EXPECT_EQ(range.last, 199u);
  EXPECT_TRUE(range.totalKnown);
  EXPECT_EQ(range.total, 200u);

  // Spaces around the unit, the numbers, the dash and the slash are accepted; a total of "*"
  // leaves totalKnown false.
  ASSERT_TRUE(ParseContentRange(" bytes  0 - 4 / * ", range));
  EXPECT_TRUE(range.satisfied);
  EXPECT_FALSE(range.totalKnown);

  // The unsatisfied form carries no byte range, only the total.
  ASSERT_TRUE(ParseContentRange("bytes */5000", range));
  EXPECT_FALSE(range.satisfied);
  EXPECT_TRUE(range.totalKnown);
  EXPECT_EQ(range.total, 5000u);
}

TEST(ContentRangeHeader, RefusesAnythingElse) {
  // Refused cases include a last byte before the first, a last byte equal to the total, a missing
  // total, a number too large to fit, and "*" for both range and total.
  for (const char* text : {"", "bytes", "bytes ", "bytes=0-4/5", "bytes0-4/5", "items 0-4/5", "bytes 5-4/10",
                           "bytes 0-9/10x", "bytes 0-10/10", "bytes -1-4/5", "bytes 0-4", "bytes */*", "bytes 0-/5",
                           "bytes 0-99999999999999999999/5", "bytes 1,2-4/5"}) {
    ContentRange range;
    EXPECT_FALSE(ParseContentRange(text, range)) << text;
  }
}

// A range counts as the rest only when it starts at the offset, ends at the total's last byte (or
// the total is unknown), and last - first + 1 equals the given length, e.g. 9999 - 4000 + 1 =
// 6000.
TEST(ContentRangeHeader, TheRestOfTheFileIsExactlyFromTheOffsetToTheEnd) {
  const struct {
    const char* header;
    uint64_t from;
    uint64_t length;
    bool rest;
  } cases[] = {
      {"bytes 4000-9999/10000", 4000, 6000, true},
      {"bytes 4000-9999/*", 4000, 6000, true},
      {"bytes 0-5999/10000", 4000, 6000, false},    // another offset
      {"bytes 4000-8999/10000", 4000, 5000, false},  // stops short of the end
      {"bytes 4000-9999/10000", 4000, 5999, false},  // disagrees with Content-Length
      {"bytes */10000", 4000, 0, false},
  };
  for (const auto& c : cases) {
    ContentRange range;
    ASSERT_TRUE(ParseContentRange(c.header, range)) << c.header;
    EXPECT_EQ(stub::IsRestOfFileFrom(range, c.from, c.length), c.rest) << c.header;
  }
}

TEST(HttpDate, FormatsTheImfFixdateToTheNearestSecond) {
  // Times are days counted so that kEpoch gives 1 Jan 1970, so seconds are divided by 86400.
  constexpr double kEpoch = 25569.0;
  EXPECT_EQ(stub::FormatHttpDate(kEpoch + 784111777.0 / 86400.0), "Sun, 06 Nov 1994 08:49:37 GMT");
  // 1700000001.4 seconds rounds to second 1700000001, shown as 22:13:21.
  EXPECT_EQ(stub::FormatHttpDate(kEpoch + (1700000001.0 + 0.4) / 86400.0), "Tue, 14 Nov 2023 22:13:21 GMT");
  EXPECT_EQ(stub::FormatHttpDate(kEpoch + 951782400.0 / 86400.0), "Tue, 29 Feb 2000 00:00:00 GMT");
  EXPECT_EQ(stub::FormatHttpDate(kEpoch), "Thu, 01 Jan 1970 00:00:00 GMT");
  // A time before the epoch or far beyond any date formats as an empty string.
  EXPECT_EQ(stub::FormatHttpDate(kEpoch - 1), "");
  EXPECT_EQ(stub::FormatHttpDate(1e300), "");
}

}  // namespace
