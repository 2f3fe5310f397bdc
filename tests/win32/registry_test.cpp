/*
 * Tests Win32Registry against the live registry. Each test first creates a ScopedRegistryCleanup
 * for the key or value it touches. The first two tests write values of several types under both
 * roots, read them back and compare type and raw bytes. The last two check the settings functions
 * for the language value. One reads the stored value back through the plain Win32 API to see its
 * type and byte size. The other feeds ReadLanguage a value written directly, with trailing blanks
 * and a line break.
 */
#include <gtest/gtest.h>

#include "Project/Settings.h"
#include "ScopedRegistryCleanup.h"
#include "Win32Registry.h"

namespace {

using platform::RegistryRoot;
using platform::RegistryValue;

// The same path appears in both string types: the UTF-16 form for Win32Registry and the wide form
// for the cleanup and the direct Win32 calls.
const std::u16string kTestKey = u"SOFTWARE\\GearwiseTests\\Registry";
const wchar_t* const kTestKeyW = L"SOFTWARE\\GearwiseTests\\Registry";

TEST(Win32RegistryTest, ValuesReadBackWithTypeAndBytes) {
  ScopedRegistryCleanup cleanup(HKEY_LOCAL_MACHINE, kTestKeyW);
  win32::Win32Registry registry;
  // The test starts from an absent key, and ReadValue tests false when there is nothing to read.
  EXPECT_FALSE(registry.KeyExists(RegistryRoot::LocalMachine, kTestKey));
  EXPECT_FALSE(registry.ReadValue(RegistryRoot::LocalMachine, kTestKey, u"Text"));

  // The byte i*7 wraps at 256 (i=40 gives 280, stored as 24), so any shift or truncation of the
  // 10000 bytes changes the comparison.
  std::vector<uint8_t> big(10000);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
  // Text holds "Ab" as raw UTF-16LE bytes plus a two-byte terminator, Number holds 0x12345678 in
  // little-endian order, and Empty checks that zero-length data survives.
  const std::pair<std::u16string, RegistryValue> values[] = {
      {u"Text", {platform::kRegSz, {'A', 0, 'b', 0, 0, 0}}},
      {u"Number", {platform::kRegDword, {0x78, 0x56, 0x34, 0x12}}},
      {u"Big", {platform::kRegBinary, big}},
      {u"Empty", {platform::kRegBinary, {}}},
  };
  // ASSERT stops the test at the first failed write, because the reads below would then mean
  // nothing.
  for (const auto& [name, value] : values) ASSERT_TRUE(registry.WriteValue(RegistryRoot::LocalMachine, kTestKey, name, value));

  EXPECT_TRUE(registry.KeyExists(RegistryRoot::LocalMachine, kTestKey));
  for (const auto& [name, value] : values) {
    const auto read = registry.ReadValue(RegistryRoot::LocalMachine, kTestKey, name);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->type, value.type);
    EXPECT_EQ(read->data, value.data);
  }
  EXPECT_FALSE(registry.ReadValue(RegistryRoot::LocalMachine, kTestKey, u"Missing"));
  // The roots are distinct.
  EXPECT_FALSE(registry.KeyExists(RegistryRoot::CurrentUser, kTestKey));
}

TEST(Win32RegistryTest, CurrentUserRootIsUsed) {
  ScopedRegistryCleanup cleanup(HKEY_CURRENT_USER, kTestKeyW);
  win32::Win32Registry registry;
  // The value is REG_SZ "1" given as raw bytes with its two-byte terminator.
  ASSERT_TRUE(registry.WriteValue(RegistryRoot::CurrentUser, kTestKey, u"Id", {platform::kRegSz, {'1', 0, 0, 0}}));
  EXPECT_TRUE(registry.KeyExists(RegistryRoot::CurrentUser, kTestKey));
  EXPECT_FALSE(registry.KeyExists(RegistryRoot::LocalMachine, kTestKey));
  HKEY key = nullptr;
  // The raw API confirms the key sits under HKEY_CURRENT_USER without relying on Win32Registry.
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kTestKeyW, 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST(Win32RegistryTest, LanguageSettingRoundTripsThroughTheRealKey) {
  // Only General.Language is named for cleanup, so other values under the settings key are left as
  // they were.
  ScopedRegistryCleanup cleanup(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Lumivane\\Gearwise\\2.x\\Settings",
                                {L"General.Language"});
  win32::Win32Registry registry;
  ASSERT_TRUE(project::settings::WriteLanguage(registry, u"DEU"));

  // Stored as another program reading the key would see it: REG_SZ with its terminating zero.
  wchar_t stored[16] = {};
  DWORD type = 0;
  // The size is in bytes and goes both ways: 32 bytes of room on input, the stored length on
  // output.
  DWORD size = sizeof(stored);
  // RRF_RT_ANY accepts any type, so the type is checked separately below, and RRF_NOEXPAND reads
  // the data without expanding it.
  ASSERT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Lumivane\\Gearwise\\2.x\\Settings", L"General.Language",
                         RRF_RT_ANY | RRF_NOEXPAND, &type, stored, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  // 8 bytes is four UTF-16 code units ("DEU" plus the terminator) at two bytes each.
  EXPECT_EQ(size, 8u);
  EXPECT_STREQ(stored, L"DEU");

  std::u16string language;
  EXPECT_TRUE(project::settings::ReadLanguage(registry, language));
  EXPECT_EQ(language, u"DEU");
}

TEST(Win32RegistryTest, LanguageWrittenWithTrailingBlanksReadsTrimmed) {
  ScopedRegistryCleanup cleanup(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Lumivane\\Gearwise\\2.x\\Settings",
                                {L"General.Language"});
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Lumivane\\Gearwise\\2.x\\Settings", 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // The string has eight code units with its terminator, so sizeof gives 16 bytes, and the blanks
  // and CR LF are stored with it.
  const wchar_t text[] = L"FRA  \r\n";
  // The value is written with the raw API instead of WriteLanguage, so ReadLanguage is tested on
  // data it did not write itself.
  RegSetValueExW(key, L"General.Language", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text));
  RegCloseKey(key);

  win32::Win32Registry registry;
  std::u16string language;
  EXPECT_TRUE(project::settings::ReadLanguage(registry, language));
  // The trailing spaces and the CR LF are removed, leaving just the three letters.
  EXPECT_EQ(language, u"FRA");
}

}  // namespace
