#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "Project/System/SimpleParser.h"
#include "Win32LocaleFormat.h"

namespace {

// The separator as the system itself writes 1.5 in the user's number format.
char16_t SeparatorFromNumberFormat() {
  wchar_t formatted[32] = {};
  if (GetNumberFormatW(LOCALE_USER_DEFAULT, 0, L"1.5", nullptr, formatted, 32) < 3) return 0;
  return static_cast<char16_t>(formatted[1]);
}

TEST(LocaleFormatWin32Test, DecimalSeparatorIsTheUsersOne) {
  win32::Win32LocaleFormat locale;
  EXPECT_EQ(locale.DecimalSeparator(), SeparatorFromNumberFormat());
}

TEST(LocaleFormatWin32Test, ComparesLinguisticallyAndCaseSensitively) {
  win32::Win32LocaleFormat locale;
  EXPECT_LT(locale.CompareText(u"a", u"b"), 0);
  EXPECT_GT(locale.CompareText(u"b", u"a"), 0);
  EXPECT_EQ(locale.CompareText(u"same", u"same"), 0);
  EXPECT_NE(locale.CompareText(u"a", u"A"), 0);
  // Collation, not code units: "B" (0x42) sorts before "a" (0x61) only by code unit.
  EXPECT_LT(locale.CompareText(u"a", u"B"), 0);
  EXPECT_EQ(locale.CompareText(u"", u""), 0);
  EXPECT_LT(locale.CompareText(u"", u"a"), 0);
  // Views that are not terminated are compared by their lengths.
  const std::u16string text = u"abc";
  EXPECT_EQ(locale.CompareText(std::u16string_view(text).substr(0, 2), u"ab"), 0);
}

TEST(LocaleFormatWin32Test, ConditionParserUsesTheLocale) {
  win32::Win32LocaleFormat locale;
  project::system::TConditionParser parser(&locale);
  const std::u16string expected = std::u16string(u"3") + locale.DecimalSeparator() + u"5";
  EXPECT_EQ(parser.Parse(u"[OUT 7 / 2]"), expected);
}

}  // namespace
