#include "Project/Localizer/Types.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <utility>
#include <vector>

#include "Project/System/Utils.h"

using project::localizer::TResourceText;
using project::utils::ToUtf8;

namespace {

using Bytes = std::vector<uint8_t>;

// Resources kept in memory; a resource listed as unloadable exists but cannot be loaded.
class FakeResourceStore : public platform::IResourceStore {
 public:
  void Add(std::u16string name, Bytes bytes, uint16_t type = platform::kResourceTypeRcData) {
    resources_[{std::move(name), type}] = std::move(bytes);
  }
  void AddUnloadable(std::u16string name) { unloadable_[{std::move(name), platform::kResourceTypeRcData}] = {}; }

  bool Exists(const std::u16string& name, uint16_t type) override {
    return resources_.count({name, type}) || unloadable_.count({name, type});
  }
  std::optional<Bytes> Load(const std::u16string& name, uint16_t type) override {
    const auto found = resources_.find({name, type});
    if (found == resources_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::map<std::pair<std::u16string, uint16_t>, Bytes> resources_, unloadable_;
};

Bytes Utf16Le(std::u16string_view text, bool withMark = true) {
  Bytes bytes;
  if (withMark) bytes = {0xFF, 0xFE};
  for (const char16_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return bytes;
}

Bytes Pack(const Bytes& plain) {
  uLongf size = compressBound(static_cast<uLong>(plain.size()));
  Bytes packed(size);
  EXPECT_EQ(compress(packed.data(), &size, plain.data(), static_cast<uLong>(plain.size())), Z_OK);
  packed.resize(size);
  return packed;
}

std::vector<std::u16string> LinesOf(const TResourceText& text) {
  std::vector<std::u16string> lines;
  text.EachLines([&lines](const std::u16string& line) {
    lines.push_back(line);
    return true;
  });
  return lines;
}

TResourceText TextOf(const std::u16string& text) {
  FakeResourceStore store;
  store.Add(u"T", Utf16Le(text, false));
  return TResourceText(&store, u"T");
}

const std::u16string kLines = u"first line\r\n\r\nsecond line\r\nthird line";

}  // namespace

TEST(ResourceText, FindsThePlainFormBeforeThePackedOne) {
  FakeResourceStore store;
  store.Add(u"BOTH", Utf16Le(u"plain"));
  store.Add(u"BOTH__C", Pack(Utf16Le(u"packed")));
  store.Add(u"PACKED__C", Pack(Utf16Le(u"packed")));
  store.Add(u"OTHER_TYPE", Utf16Le(u"x"), 3);

  bool compressed = true;
  EXPECT_EQ(TResourceText::FindResource(&store, u"BOTH", platform::kResourceTypeRcData, compressed), u"BOTH");
  EXPECT_FALSE(compressed);
  EXPECT_EQ(TResourceText::FindResource(&store, u"PACKED", platform::kResourceTypeRcData, compressed), u"PACKED__C");
  EXPECT_TRUE(compressed);
  EXPECT_EQ(TResourceText::FindResource(&store, u"MISSING", platform::kResourceTypeRcData, compressed), std::nullopt);
  EXPECT_EQ(TResourceText::FindResource(nullptr, u"BOTH", platform::kResourceTypeRcData, compressed), std::nullopt);

  EXPECT_TRUE(TResourceText::HasText(&store, u"BOTH"));
  EXPECT_TRUE(TResourceText::HasText(&store, u"PACKED"));  // packed form only
  EXPECT_FALSE(TResourceText::HasText(&store, u"MISSING"));
  EXPECT_FALSE(TResourceText::HasText(&store, u"OTHER_TYPE"));  // texts are RCDATA only
  EXPECT_EQ(TResourceText(&store, u"BOTH").Text(), u"\xFEFFplain");
}

TEST(ResourceText, LoadsPlainAndPackedTextsAlike) {
  FakeResourceStore store;
  store.Add(u"PLAIN", Utf16Le(kLines));
  store.Add(u"PACKED__C", Pack(Utf16Le(kLines)));
  store.Add(u"ODD", {'a', 0, 'b', 0, 'c'});  // the odd last byte is ignored
  store.Add(u"WIDE", {0x3B, 0x04, 0x2D, 0x4E});

  const TResourceText plain(&store, u"PLAIN");
  EXPECT_EQ(plain.Text(), u"\xFEFF" + kLines);  // the byte-order mark and line ends stay
  EXPECT_EQ(TResourceText(&store, u"PACKED").Text(), plain.Text());
  EXPECT_EQ(TResourceText(&store, u"ODD").Text(), u"ab");
  EXPECT_EQ(TResourceText(&store, u"WIDE").Text(), u"\x043B\x4E2D");
}

TEST(ResourceText, UnusableResourcesGiveAnEmptyText) {
  FakeResourceStore store;
  store.Add(u"PLAIN", Utf16Le(u"text"));
  store.Add(u"EMPTY", {});
  store.Add(u"ONE_BYTE", {'x'});
  store.AddUnloadable(u"UNLOADABLE");
  Bytes corrupt = Pack(Utf16Le(u"text"));
  corrupt.back() ^= 0xFF;  // Adler-32 check value
  store.Add(u"CORRUPT__C", corrupt);
  store.Add(u"NOT_ZLIB__C", Utf16Le(u"text"));
  store.Add(u"PACKED_ONE_BYTE__C", Pack({'x'}));

  for (const std::u16string id :
       {u"MISSING", u"EMPTY", u"ONE_BYTE", u"UNLOADABLE", u"CORRUPT", u"NOT_ZLIB", u"PACKED_ONE_BYTE"}) {
    TResourceText text(&store, u"PLAIN");
    text.LoadText(&store, id);  // a failed load also drops the previous text
    EXPECT_EQ(text.Text(), u"") << ToUtf8(id);
    EXPECT_EQ(TResourceText::HasText(&store, id), id != u"MISSING") << ToUtf8(id);
  }
  EXPECT_EQ(TResourceText(nullptr, u"PLAIN").Text(), u"");
  EXPECT_EQ(TResourceText(&store, u"").Text(), u"");
}

TEST(ResourceText, EachLinesPassesNonEmptyLinesAsTheyStand) {
  struct Case {
    std::u16string text;
    std::vector<std::u16string> lines;
  };
  const Case cases[] = {
      {u"A = 1\r\n\r\nB = 2", {u"A = 1", u"B = 2"}},
      {u"\xFEFF; comment\nKey = v ", {u"\xFEFF; comment", u"Key = v "}},
      {u"\r\r\n\n one \r", {u" one "}},
      {u"single", {u"single"}},
      {u"", {}},
      {u"\r\n", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(LinesOf(TextOf(c.text)), c.lines) << ToUtf8(c.text);
}

TEST(ResourceText, EachLinesStopsWhenTheCallbackSaysSo) {
  const TResourceText text = TextOf(u"one\r\n\r\ntwo\r\nthree");
  std::vector<std::u16string> seen;
  text.EachLines([&seen](const std::u16string& line) {
    seen.push_back(line);
    return false;
  });
  EXPECT_EQ(seen, std::vector<std::u16string>{u"one"});
  text.EachLines(nullptr);  // no callback: nothing happens
}
