// The national-language answers of Windows (Wine's locale data) and the localizer built on them.
#include <gtest/gtest.h>

#include <algorithm>

#include "Project/Localizer.h"
#include "ScopedRegistryCleanup.h"
#include "Win32LocaleFormat.h"
#include "Win32LocaleSource.h"
#include "Win32Registry.h"
#include "Win32ResourceStore.h"
#include "Win32SystemEnvironment.h"
#include "Win32WindowMessages.h"

namespace {

TEST(Win32LocaleSource, AnswersForAKnownLocale) {
  win32::Win32LocaleSource locale;
  const auto locales = locale.SystemLocales();
  EXPECT_NE(std::find(locales.begin(), locales.end(), u"00000407"), locales.end());
  EXPECT_NE(std::find(locales.begin(), locales.end(), u"00000409"), locales.end());

  EXPECT_EQ(locale.LocaleInfo(0x0407, platform::kLocaleAbbrevLanguageName), u"DEU");
  EXPECT_EQ(locale.LocaleInfo(0x0407, platform::kLocaleEnglishLanguageName), u"German");
  EXPECT_EQ(locale.LocaleInfo(0x0407, platform::kLocaleIso639Name), u"de");
  EXPECT_EQ(locale.LocaleInfo(0x0407, platform::kLocaleIso3166Name), u"DE");
  EXPECT_FALSE(locale.LocaleInfo(0x0407, platform::kLocaleLanguageName).empty());
  EXPECT_EQ(locale.LocaleGeoId(0x0407), 94);
  EXPECT_EQ(locale.LocaleInfo(0x7FFF, platform::kLocaleAbbrevLanguageName), u"");  // no such locale

  EXPECT_TRUE(locale.SameTextIgnoreCase(u"Gearwise", u"GEARWISE"));
  EXPECT_FALSE(locale.SameTextIgnoreCase(u"German", u"Germany"));
}

TEST(Win32LocaleSource, LocalizerOffersTheShippedLanguagesFromRealLocaleData) {
  // Switching the language stores it; leave the prefix as it was.
  ScopedRegistryCleanup cleanup(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Lumivane\\Gearwise\\2.x\\Settings", {L"General.Language"});
  win32::Win32ResourceStore resources;
  win32::Win32LocaleSource locale;
  win32::Win32WindowMessages messages;
  win32::Win32Registry registry;
  win32::Win32LocaleFormat format;
  project::LocalizerConfig config;
  config.licenseUrlTemplate = u"http://www.lumivane.com/%s/license/";
  project::TLocalizer::Init({&resources, &locale, &messages, &registry, &format}, config);

  std::vector<std::u16string> offered;
  for (const auto& item : project::TLocalizer::Languages()) offered.push_back(item.ShortName);
  EXPECT_EQ(offered, (std::vector<std::u16string>{u"ENU", u"ESP", u"DEU", u"FRA", u"ITA", u"PTB"}));
  EXPECT_NE(project::TLocalizer::LocalizeMessage(), 0u);
  EXPECT_FALSE(project::TLocalizer::LanguageName().empty());

  project::TLocalizer::SetLanguage(u"FRA");
  const std::u16string title = project::TLocalizer::GetString(project::MSG_MAIN_WINDOW_TITLE).FValue;
  EXPECT_NE(title.find(u"Lumivane Gearwise"), std::u16string::npos);
  EXPECT_EQ(title.find(u"##"), std::u16string::npos);
  project::TLocalizer::Done();
}

}  // namespace
