#include <gtest/gtest.h>

#include "Project/Settings.h"
#include "fakes/FakeRegistry.h"

namespace {

using fakes::FakeRegistry;
using fakes::RawSz;
using platform::RegistryRoot;
using platform::RegistryValue;

const std::u16string kKey = u"SOFTWARE\\Lumivane\\Gearwise\\2.x\\Settings";
const std::u16string kName = u"General.Language";

TEST(SettingsTest, KeyIsTheFullProductsSettingsKey) {
  EXPECT_EQ(project::settings::SettingsKeyPath(), kKey);
}

struct ReadCase {
  const char* label;
  RegistryValue stored;
  bool ok;
  std::u16string text;
};

RegistryValue Bytes(std::vector<uint8_t> data, uint32_t type = platform::kRegSz) {
  return RegistryValue{type, std::move(data)};
}

TEST(SettingsTest, ReadLanguageAcceptsOnlyRegSzOfTwoBytesOrMoreAndTrimsTheRight) {
  const ReadCase cases[] = {
      {"stored zero", RawSz(std::u16string(u"ENU\0", 4)), true, u"ENU"},
      {"no stored zero", RawSz(u"ENU"), true, u"ENU"},
      {"blanks and controls", RawSz(std::u16string(u"DEU \t\r\n\x01\0", 9)), true, u"DEU"},
      {"leading blank kept", RawSz(std::u16string(u" ESP\0", 5)), true, u" ESP"},
      {"non-ASCII", RawSz(std::u16string(u"Fran\u00E7ais\0", 9)), true, u"Fran\u00E7ais"},
      {"only the zero", RawSz(std::u16string(u"\0", 1)), true, u""},
      {"odd size drops the last byte", Bytes({'F', 0, 'R', 0, 'A', 0, 'X'}), true, u"FRA"},
      {"one byte", Bytes({'E'}), false, u""},
      {"empty", Bytes({}), false, u""},
      {"expandable string", RawSz(std::u16string(u"ENU\0", 4), platform::kRegExpandSz), false, u""},
      {"binary", Bytes({'E', 0, 'N', 0}, platform::kRegBinary), false, u""},
      {"dword", Bytes({1, 0, 0, 0}, platform::kRegDword), false, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    FakeRegistry registry;
    registry.SetValue(RegistryRoot::LocalMachine, kKey, kName, c.stored);
    std::u16string text = u"stale";
    EXPECT_EQ(project::settings::ReadLanguage(registry, text), c.ok);
    EXPECT_EQ(text, c.text);
  }
}

TEST(SettingsTest, ReadLanguageFailsWithEmptyTextWhenTheValueIsElsewhere) {
  FakeRegistry registry;
  registry.SetValue(RegistryRoot::CurrentUser, kKey, kName, RawSz(u"ENU"));
  registry.SetValue(RegistryRoot::LocalMachine, kKey, u"Language", RawSz(u"ENU"));
  std::u16string text = u"stale";
  EXPECT_FALSE(project::settings::ReadLanguage(registry, text));
  EXPECT_EQ(text, u"");
}

TEST(SettingsTest, WriteLanguageStoresRegSzWithTerminatingZero) {
  FakeRegistry registry;
  ASSERT_TRUE(project::settings::WriteLanguage(registry, u"ESP"));
  const auto stored = registry.ReadValue(RegistryRoot::LocalMachine, kKey, kName);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->type, platform::kRegSz);
  EXPECT_EQ(stored->data, (std::vector<uint8_t>{'E', 0, 'S', 0, 'P', 0, 0, 0}));

  ASSERT_TRUE(project::settings::WriteLanguage(registry, u""));
  EXPECT_EQ(registry.ReadValue(RegistryRoot::LocalMachine, kKey, kName)->data, (std::vector<uint8_t>{0, 0}));
}

TEST(SettingsTest, WrittenLanguageReadsBack) {
  FakeRegistry registry;
  ASSERT_TRUE(project::settings::WriteLanguage(registry, u"Portugu\u00EAs"));
  std::u16string text;
  EXPECT_TRUE(project::settings::ReadLanguage(registry, text));
  EXPECT_EQ(text, u"Portugu\u00EAs");
}

TEST(SettingsTest, WriteLanguageReportsFailure) {
  FakeRegistry registry;
  registry.FailWrites();
  EXPECT_FALSE(project::settings::WriteLanguage(registry, u"ENU"));
}

}  // namespace
