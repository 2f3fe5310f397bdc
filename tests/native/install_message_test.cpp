// The full installer's status reports (WM_COPYDATA 77287).
#include <gtest/gtest.h>

#include <vector>

#include "Stub/InstallMessage.h"

namespace {

// Builds a report: action byte, percent byte, a 32-bit little-endian byte length, then the text as
// UTF-16LE. The length is written as given, so it can disagree with the text.
std::vector<uint8_t> Report(uint8_t action, uint8_t percent, int32_t length, const std::u16string& text) {
  std::vector<uint8_t> data{action, percent};
  for (int i = 0; i < 4; ++i) data.push_back(static_cast<uint8_t>(static_cast<uint32_t>(length) >> (8 * i)));
  for (const char16_t c : text) {
    data.push_back(static_cast<uint8_t>(c & 0xFF));
    data.push_back(static_cast<uint8_t>(c >> 8));
  }
  return data;
}

TEST(InstallStatusReport, AcceptedByKindAndSize) {
  const uint8_t byte = 0;
  // Only message 77287 passes. A size of 0 or 0xFFFFFFFF, or null data, is rejected before the
  // contents are looked at.
  EXPECT_TRUE(stub::IsInstallStatusReport(77287, 1, &byte));
  EXPECT_FALSE(stub::IsInstallStatusReport(77288, 1, &byte));
  EXPECT_FALSE(stub::IsInstallStatusReport(77287, 0, &byte));
  EXPECT_FALSE(stub::IsInstallStatusReport(77287, 0xFFFFFFFFu, &byte));
  EXPECT_FALSE(stub::IsInstallStatusReport(77287, 8, nullptr));
}

TEST(InstallStatusReport, PayloadTable) {
  const struct {
    const char* name;
    std::vector<uint8_t> data;
    bool parses;
    uint8_t action;
    uint8_t percent;
    std::u16string status;
  } cases[] = {
      {"1 byte", {3}, false, 0, 0, u""},
      {"5 bytes", {3, 40, 0, 0, 0}, false, 0, 0, u""},
      {"6 bytes, no text", Report(3, 40, 0, u""), true, 3, 40, u""},
      {"text", Report(2, 7, 6, u"abc"), true, 2, 7, u"abc"},
      {"odd length drops the last byte", Report(3, 50, 5, u"abc"), true, 3, 50, u"ab"},
      {"length past the end", Report(3, 50, 8, u"abc"), false, 0, 0, u""},
      {"negative length", Report(1, 100, -4, u"ab"), true, 1, 100, u""},
      {"huge length", Report(1, 100, 0x7FFFFFFF, u"ab"), false, 0, 0, u""},
      {"extra bytes after the text", Report(6, 1, 2, u"xy"), true, 6, 1, u"x"},
      {"percent above 100 is clamped", Report(3, 101, 0, u""), true, 3, 100, u""},
      {"percent 255 is clamped", Report(0, 255, 2, u"z"), true, 0, 100, u"z"},
      {"unknown action", Report(7, 50, 2, u"z"), false, 0, 0, u""},
      {"action 255", Report(255, 50, 0, u""), false, 0, 0, u""},
  };
  for (const auto& c : cases) {
    stub::TWMInstallMessage message;
    // Seeded with stale text, so each case proves that parsing overwrites or clears Status.
    message.Status = u"stale";
    EXPECT_EQ(stub::ParseInstallStatus(c.data.data(), c.data.size(), message), c.parses) << c.name;
    EXPECT_EQ(message.Action, c.action) << c.name;
    EXPECT_EQ(message.Percent, c.percent) << c.name;
    EXPECT_EQ(message.Status, c.status) << c.name;
  }
}

TEST(InstallStatusReport, WParamPacksActionAndPercent) {
  stub::TWMInstallMessage message;
  message.Action = stub::iatDownloading;
  message.Percent = 100;
  // The action sits in the low byte and the percent in the next one: 6 | 100 << 8 = 25606.
  EXPECT_EQ(stub::InstallMessageWParam(message), 6u | 100u << 8);
}

}  // namespace
