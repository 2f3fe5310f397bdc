// TResourceText over the RCDATA resources compiled into this test executable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Project/Localizer/Types.h"
#include "Win32ResourceStore.h"

using project::localizer::TResourceText;

namespace {

// The expected text without the byte-order mark. It splits into four pieces at its line breaks,
// one of them empty. The packed test expects three lines with "third line" at index 2, so the
// empty piece never reaches the callback.
const std::u16string kLines = u"first line\r\n\r\nsecond line\r\nthird line";

// Collects, in order, every line that EachLines passes to the callback.
std::vector<std::u16string> LinesOf(const TResourceText& text) {
  std::vector<std::u16string> lines;
  text.EachLines([&lines](const std::u16string& line) {
    lines.push_back(line);
    return true;
  });
  return lines;
}

}  // namespace

TEST(Win32ResourceText, LoadsThePlainText) {
  win32::Win32ResourceStore store;
  EXPECT_TRUE(TResourceText::HasText(&store, u"TEST_PLAIN"));
  // The plain resource begins with U+FEFF, and Text() keeps that mark in front of the lines.
  EXPECT_EQ(TResourceText(&store, u"TEST_PLAIN").Text(), u"\xFEFF" + kLines);
}

TEST(Win32ResourceText, UnpacksTheTextThatExistsOnlyPacked) {
  win32::Win32ResourceStore store(GetModuleHandleW(nullptr));
  // There is no RCDATA entry under this name, yet HasText is true and the text loads. HasText and
  // the constructor therefore find the text in a packed form.
  EXPECT_FALSE(store.Exists(u"TEST_PACKED", platform::kResourceTypeRcData));
  EXPECT_TRUE(TResourceText::HasText(&store, u"TEST_PACKED"));

  const TResourceText packed(&store, u"TEST_PACKED");
  EXPECT_EQ(packed.Text(), TResourceText(&store, u"TEST_PLAIN").Text());
  const auto lines = LinesOf(packed);
  ASSERT_EQ(lines.size(), 3u);
  // The byte-order mark stays on the first line that EachLines reports.
  EXPECT_EQ(lines[0], u"\xFEFF" u"first line");
  EXPECT_EQ(lines[2], u"third line");
}

TEST(Win32ResourceText, UnusableResourcesGiveAnEmptyText) {
  win32::Win32ResourceStore store;
  EXPECT_FALSE(TResourceText::HasText(&store, u"TEST_MISSING"));
  EXPECT_EQ(TResourceText(&store, u"TEST_MISSING").Text(), u"");

  // HasText only reports that a resource is there. A one-byte or corrupt resource passes it but
  // still yields an empty Text().
  EXPECT_TRUE(TResourceText::HasText(&store, u"TEST_ONE_BYTE"));
  EXPECT_EQ(TResourceText(&store, u"TEST_ONE_BYTE").Text(), u"");

  EXPECT_TRUE(TResourceText::HasText(&store, u"TEST_CORRUPT"));
  EXPECT_EQ(TResourceText(&store, u"TEST_CORRUPT").Text(), u"");
}

TEST(Win32ResourceStore, LoadsBytesByNameAndNumericType) {
  win32::Win32ResourceStore store;
  const auto oneByte = store.Load(u"TEST_ONE_BYTE", platform::kResourceTypeRcData);
  ASSERT_TRUE(oneByte.has_value());
  // The resource holds the single byte 'x', which is less than one UTF-16 code unit.
  EXPECT_EQ(*oneByte, std::vector<uint8_t>{'x'});
  EXPECT_FALSE(store.Load(u"TEST_ONE_BYTE", 6).has_value());  // same name, another type
  // An empty name gives no value rather than failing.
  EXPECT_FALSE(store.Load(u"", platform::kResourceTypeRcData).has_value());
  EXPECT_FALSE(store.Exists(u"TEST_MISSING", platform::kResourceTypeRcData));
}
