/*
 * Drives the static TLocalizer against fake resources, locale, message poster and registry:
 * choosing the language from the stored setting, location and locale, building the strings table
 * on first use, expanding ##KEY## references and [#...#] condition placeholders, and switching
 * language at run time. The fixture loads the shipped language resources before each test and
 * calls TLocalizer::Done after each, because the localizer's state is global and would otherwise
 * carry from one test into the next. Tests that call Init more than once end each round with Done
 * themselves. A final test checks every shipped table against the English one and expands each in
 * turn.
 */
#include "Project/Localizer.h"

#include <gtest/gtest.h>

#include <regex>

#include "fakes/LanguageResources.h"
#include "fakes/ScriptedLocale.h"
#include "fakes/FakeRegistry.h"
#include "Project/Localizer/Types.h"
#include "Project/Settings.h"
#include "Project/System/Utils.h"

namespace {

using project::TLocalizer;
using project::utils::ToUtf8;

// The fakes are members, so the addresses passed to Init stay valid until TearDown has called
// Done.
class LocalizerTest : public testing::Test {
 protected:
  void SetUp() override { fakes::AddShippedLanguageResources(resources); }
  void TearDown() override { TLocalizer::Done(); }

  // Tests change resources, locale or registry first and call Init after. Both URL templates carry
  // a %s that the localizer fills with the language's two-letter code, "en" for ENU in the tests
  // below.
  void Init() {
    project::LocalizerConfig config;
    config.licenseUrlTemplate = u"http://www.lumivane.com/%s/license/";
    config.privacyUrlTemplate = u"http://www.lumivane.com/%s/privacy/";
    config.setupNameErrorCode = u"Canon MX490 Scanner";
    TLocalizer::Init({&resources, &locale, &messages, &registry, nullptr}, config);
  }
  // Writes through the same settings module the localizer uses, so the next Init sees the stored
  // code.
  void StoreLanguage(const std::u16string& code) { project::settings::WriteLanguage(registry, code); }
  // Goes through GetStringsTable, which builds the table if it is not built yet; a missing key
  // returns the key itself as value.
  std::u16string Text(const std::u16string& key) { return TLocalizer::GetStringsTable()->GetItemByName(key).FValue; }

  fakes::FakeResources resources;
  fakes::ScriptedLocale locale;
  fakes::RecordingMessages messages;
  fakes::FakeRegistry registry;
};

TEST_F(LocalizerTest, EnglishTextsAreExpanded) {
  Init();
  // With nothing stored and the fake locale's default values, English is chosen.
  EXPECT_EQ(TLocalizer::CurrentLanguage(), u"ENU");
  EXPECT_EQ(TLocalizer::GetString(project::DEF_PRODUCT_NAME_FULL).FValue, u"Lumivane Gearwise");
  EXPECT_EQ(TLocalizer::GetString(project::MSG_MAIN_WINDOW_TITLE).FValue, u"Setup \u2014 Lumivane Gearwise");
  const std::u16string paused = TLocalizer::GetString(project::MSG_PROGRESS_STATUS_PAUSED).FValue;
  // rfind from position 0 can only match at the start, so this is a starts-with check; the CR LF
  // pairs must already be real line ends.
  EXPECT_EQ(paused.rfind(u"Lumivane Gearwise installation paused...\r\n\r\nResume", 0), 0u);
  // The license link shows the template's %s replaced by "en".
  EXPECT_NE(Text(u"MSG_LICENSE_TEXT").find(u"href=\"http://www.lumivane.com/en/license/\""), std::u16string::npos);
}

TEST_F(LocalizerTest, KeyWithoutALineAnswersItself) {
  Init();
  // A key with no line in the table comes back with its own name as value and FIsExist false.
  const auto missing = TLocalizer::GetString(project::MSG_PROGRESS_DESCRIPTION);
  EXPECT_EQ(missing.FValue, u"MSG_PROGRESS_DESCRIPTION");
  EXPECT_FALSE(missing.FIsExist);
}

TEST_F(LocalizerTest, TableIsBuiltOnlyWhenFirstAskedFor) {
  Init();
  // Init alone does not build the table; the first GetString does.
  EXPECT_FALSE(TLocalizer::IsStringsTableLoaded());
  TLocalizer::GetString(project::DEF_PRODUCT_NAME);
  EXPECT_TRUE(TLocalizer::IsStringsTableLoaded());
}

TEST_F(LocalizerTest, ReferencesCyclesAndUnpairedMarkers) {
  resources.AddText(u"LANGUAGE_TABLE_ENU",
                    u"[messages]\n"
                    u"A = a(##B##)\n"
                    u"B = b(##A##)\n"
                    u"EARLY = e\n"
                    u"TWICE = ##EARLY##+##EARLY##\n"
                    u"LATE_TWICE = ##LATE##+##LATE##\n"
                    u"LATE = l(##EARLY##)\n"
                    u"UNPAIRED = x ## y\n"
                    u"EMPTY_REF = [####]\n"
                    u"UNKNOWN = ##nosuchkey##\n");
  Init();
  // A refers to B, and B refers back to A: the inner reference to A is not expanded again but
  // replaced by A's name, which stops the cycle.
  EXPECT_EQ(Text(u"A"), u"a(b(A))");
  // EARLY has no references of its own, so it is expanded at both places.
  EXPECT_EQ(Text(u"TWICE"), u"e+e");
  // A later entry whose own text refers on is expanded the first time and named the second time.
  EXPECT_EQ(Text(u"LATE_TWICE"), u"l(e)+LATE");
  // A lone "##" with no closing pair is left as written.
  EXPECT_EQ(Text(u"UNPAIRED"), u"x ## y");
  // An empty reference "####" is replaced by nothing.
  EXPECT_EQ(Text(u"EMPTY_REF"), u"[]");
  // An unknown key expands to its name upper-cased, the same value the table gives for a missing
  // key.
  EXPECT_EQ(Text(u"UNKNOWN"), u"NOSUCHKEY");
}

// An expansion that would pass 64 KiB stops there; the reference it stopped at stays as written.
TEST_F(LocalizerTest, TheExpansionCapKeepsTheReferenceItStopsAt) {
  // One copy of BIG (40000 characters) fits under the cap; a second would take the value past
  // 80000, so the second reference stays unexpanded, even keeping its mixed case.
  const std::u16string big(40000, u'x');
  resources.AddText(u"LANGUAGE_TABLE_ENU", u"[messages]\nBIG = " + big + u"\nTWICE = <##Big##|##Big##>\n");
  Init();
  EXPECT_EQ(Text(u"TWICE"), u"<" + big + u"|##Big##>");
}

TEST_F(LocalizerTest, WithoutLanguageSettingsOnlyEnglishIsOffered) {
  // Two settings texts that name no languages: the resource removed, and one holding only a
  // comment and an unrelated line. The stored DEU and the German location must both be ignored.
  for (const std::u16string settings : {u"", u"; no languages line\nOther = ENU,DEU"}) {
    if (settings.empty())
      resources.Remove(u"LANGUAGE_SETTINGS");
    else
      resources.AddText(u"LANGUAGE_SETTINGS", settings);
    StoreLanguage(u"DEU");
    locale.userGeoId = 94;  // Germany
    Init();
    // The offered list stays empty and English is used, its table still read.
    EXPECT_TRUE(TLocalizer::Languages().empty());
    EXPECT_EQ(TLocalizer::CurrentLanguage(), u"ENU");
    EXPECT_EQ(TLocalizer::GetString(project::DEF_PRODUCT_NAME).FValue, u"Gearwise");
    // Done ends each round so the next Init starts afresh; the registry keeps DEU stored across
    // both rounds.
    TLocalizer::Done();
  }
}

// A table that is missing shows the keys; the empty table is kept until the language changes.
TEST_F(LocalizerTest, AMissingTableShowsKeysAndStaysCachedEmpty) {
  resources.Remove(u"LANGUAGE_TABLE_ENU");
  // Init goes ahead without the table; the missing table shows only when strings are first asked
  // for.
  Init();
  const auto missing = TLocalizer::GetString(project::MSG_WELCOME_START_BUTTON);
  EXPECT_EQ(missing.FValue, u"MSG_WELCOME_START_BUTTON");
  EXPECT_FALSE(missing.FIsExist);
  // A table built from no text still answers every key with the key itself.
  EXPECT_EQ(TLocalizer::GetStringsTable()->GetValueByName(u"MSG_ACTION_EXIT"), u"MSG_ACTION_EXIT");
  // The empty table counts as loaded, which is why the resource added below has no effect yet.
  EXPECT_TRUE(TLocalizer::IsStringsTableLoaded());

  resources.AddText(u"LANGUAGE_TABLE_ENU", u"[messages]\nMSG_WELCOME_START_BUTTON = Go\n");
  EXPECT_EQ(TLocalizer::GetString(project::MSG_WELCOME_START_BUTTON).FValue, u"MSG_WELCOME_START_BUTTON");
  // Switching away and back drops the cached table, so the next request reads the newly added
  // resource.
  TLocalizer::SetLanguage(u"DEU");
  TLocalizer::SetLanguage(u"ENU");
  EXPECT_EQ(TLocalizer::GetString(project::MSG_WELCOME_START_BUTTON).FValue, u"Go");
}

// The location is looked up for the first language choice and kept; the later switch and rebuild
// do not ask again.
TEST_F(LocalizerTest, TheUserLocationIsAskedOnce) {
  locale.userGeoId = 118;  // Italy
  Init();
  TLocalizer::GetString(project::DEF_PRODUCT_NAME);
  TLocalizer::SetLanguage(u"FRA");
  TLocalizer::GetString(project::DEF_PRODUCT_NAME);
  EXPECT_EQ(locale.geoQueries, 1);
}

// Each condition parameter as a placeholder: a registered one is replaced (also by an empty value),
// a flag that is off is not registered at all and its placeholder stays.
TEST_F(LocalizerTest, ConditionParametersAndTheirOnlyWhenRules) {
  const char16_t* const names[] = {u"SETUP_NAME_ERROR_CODE", u"URL_DOWNLOAD_INSTALLER", u"URL_GOOGLE_ANALITICS",
                                   u"GEARWISE_BUILD", u"IsWizardOfferInstalled", u"CmdHideTrayIcon",
                                   u"CmdDisplayOffers", u"CmdDownloadURL", u"CmdCampaing", u"CmdRunApplication",
                                   u"CmdSkipStartPage", u"CmdSkipAfterInstallPage", u"STUB_WELCOMEPAGE_LOGOCOLOR",
                                   u"URL_LICENSE_AGREEMENT", u"URL_PRIVACY_POLICY"};
  // One line per parameter, named P_ plus the parameter, whose value wraps the placeholder in
  // angle brackets so an empty replacement shows as "<>".
  std::u16string table = u"[messages]\n";
  for (const char16_t* name : names) table += u"P_" + std::u16string(name) + u" = <[#" + name + u"#]>\n";
  resources.AddText(u"LANGUAGE_TABLE_ENU", table);

  // off leaves every Cmd flag false and offerEnabled true; on flips each of these and fills the
  // two Cmd strings.
  project::LocalizerConfig off;
  off.setupNameErrorCode = u"Canon";
  off.downloadUrl = u"http://dl/setup.exe";
  off.analyticsUrl = u"http://ga/collect";
  off.licenseUrlTemplate = u"http://w/%s/license/";
  off.privacyUrlTemplate = u"http://w/%s/privacy/";
  off.offerEnabled = true;
  off.cmdDisplayOffers = false;
  project::LocalizerConfig on = off;
  on.offerEnabled = false;
  on.cmdHideTrayIcon = on.cmdDisplayOffers = on.cmdRunApplication = on.cmdSkipStartPage =
      on.cmdSkipAfterInstallPage = true;
  on.cmdDownloadUrl = u"http://other/";
  on.cmdCampaing = u"src_x";

  // The config is held by reference; off and on outlive the array.
  const struct {
    const project::LocalizerConfig& config;
    std::vector<std::u16string> expected;  // in the order of names
  } cases[] = {
      {off, {u"<Canon>", u"<http://dl/setup.exe>", u"<http://ga/collect>", u"<1>", u"<[#IsWizardOfferInstalled#]>",
             u"<[#CmdHideTrayIcon#]>", u"<[#CmdDisplayOffers#]>", u"<>", u"<>", u"<[#CmdRunApplication#]>",
             u"<[#CmdSkipStartPage#]>", u"<[#CmdSkipAfterInstallPage#]>", u"<#000000>", u"<http://w/en/license/>",
             u"<http://w/en/privacy/>"}},
      {on, {u"<Canon>", u"<http://dl/setup.exe>", u"<http://ga/collect>", u"<1>", u"<1>", u"<1>", u"<1>",
            u"<http://other/>", u"<src_x>", u"<1>", u"<1>", u"<1>", u"<#000000>", u"<http://w/en/license/>",
            u"<http://w/en/privacy/>"}},
  };
  // As the rows show: the error code, both URLs, the build parameter and the logo colour are
  // registered in both configs; IsWizardOfferInstalled is "1" only when offerEnabled is false;
  // each boolean Cmd flag is "1" only when true; CmdDownloadURL and CmdCampaing are always
  // registered, empty when unset; the URL templates get "en".
  for (const auto& c : cases) {
    // Init is called directly rather than through the fixture so each case's config is used; Done
    // after each case clears the global state for the next.
    TLocalizer::Init({&resources, &locale, &messages, &registry, nullptr}, c.config);
    for (size_t i = 0; i < std::size(names); ++i)
      EXPECT_EQ(Text(u"P_" + std::u16string(names[i])), c.expected[i]) << ToUtf8(names[i]);
    TLocalizer::Done();
  }
}

TEST_F(LocalizerTest, StoredLanguageWinsAndIsCaseSensitive) {
  StoreLanguage(u"DEU");
  Init();
  // The stored code outranks every other candidate, and the license link follows it with "de".
  EXPECT_EQ(TLocalizer::CurrentLanguage(), u"DEU");
  EXPECT_NE(Text(u"MSG_LICENSE_TEXT").find(u"http://www.lumivane.com/de/license/"), std::u16string::npos);
  TLocalizer::Done();

  // The lower-case stored code is not recognised, and the choice falls back to English.
  StoreLanguage(u"deu");
  Init();
  EXPECT_EQ(TLocalizer::CurrentLanguage(), u"ENU");
}

TEST_F(LocalizerTest, SwitchingLanguageRebuildsTellsSubscribersAndStores) {
  Init();
  // Subscribing a window twice still posts to it once, and unsubscribing a window never subscribed
  // is ignored; posts follow subscription order.
  TLocalizer::Subscribe(10);
  TLocalizer::Subscribe(10);
  TLocalizer::Subscribe(20);
  TLocalizer::UnSubscribe(30);
  // Builds the table so the switch below has one to drop.
  Text(u"MSG_LICENSE_TEXT");

  // The requested code is upper-cased before use.
  TLocalizer::SetLanguage(u"ita");
  EXPECT_EQ(TLocalizer::CurrentLanguage(), u"ITA");
  EXPECT_FALSE(TLocalizer::IsStringsTableLoaded());
  EXPECT_NE(Text(u"MSG_LICENSE_TEXT").find(u"/it/license/"), std::u16string::npos);
  // One notice per subscribed window, each carrying the localizer's own message id.
  ASSERT_EQ(messages.posted.size(), 2u);
  EXPECT_EQ(messages.posted[0].window, 10u);
  EXPECT_EQ(messages.posted[1].window, 20u);
  EXPECT_EQ(messages.posted[0].message, TLocalizer::LocalizeMessage());
  std::u16string stored;
  // The new code is also written to the registry, upper-cased.
  EXPECT_TRUE(project::settings::ReadLanguage(registry, stored));
  EXPECT_EQ(stored, u"ITA");

  TLocalizer::SetLanguage(u"ita");  // the current code in lower case: nothing happens
  EXPECT_EQ(messages.posted.size(), 2u);
  EXPECT_EQ(TLocalizer::LanguageName(), u"Italian ");  // the menu's name of an offered language
}

TEST_F(LocalizerTest, SwitchingToALanguageWithoutItsTable) {
  Init();
  TLocalizer::SetLanguage(u"XYZ");  // from ENU: nothing happens
  EXPECT_EQ(TLocalizer::CurrentLanguage(), u"ENU");
  EXPECT_TRUE(messages.posted.empty());

  TLocalizer::SetLanguage(u"FRA");
  TLocalizer::SetLanguage(u"XYZ");  // from another language: back to ENU
  EXPECT_EQ(TLocalizer::CurrentLanguage(), u"ENU");

  // JPN now has a table but is not among the offered languages, so switching to it falls back to
  // English just as a code without a table does.
  resources.AddText(u"LANGUAGE_TABLE_JPN", u"DEF_PRODUCT_NAME = Gearwise\n");
  TLocalizer::SetLanguage(u"FRA");
  TLocalizer::SetLanguage(u"JPN");  // has a table but is not offered
  EXPECT_EQ(TLocalizer::CurrentLanguage(), u"ENU");
}

TEST_F(LocalizerTest, OfferedLanguagesFollowTheSettingsOrder) {
  Init();
  const auto& languages = TLocalizer::Languages();
  // Six offered languages, in the order the settings resource lists them.
  ASSERT_EQ(languages.size(), 6u);
  std::vector<std::u16string> codes;
  for (const auto& item : languages) codes.push_back(item.ShortName);
  EXPECT_EQ(codes, fakes::ShippedLanguages());
  EXPECT_EQ(languages[2].Name, u"German ");  // cut before "(" for the menu
  EXPECT_EQ(languages[2].BaseName, u"German");
  EXPECT_EQ(languages[0].Name, u"English (United States)");  // the chosen one keeps its full name
}

// One row of the language choice: the user's location, the user locale, the interface language,
// and the code expected.
struct ChoiceCase {
  const char* what;
  int32_t geoId;
  uint32_t userLcid;
  uint16_t uiLanguage;
  const char16_t* expected;
};

class LanguageChoice : public LocalizerTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(LanguageChoice, PicksTheFirstMatchingCandidate) {
  const ChoiceCase& c = GetParam();
  // The fake locale answers with these three values during Init.
  locale.userGeoId = c.geoId;
  locale.userLcid = c.userLcid;
  locale.uiLanguage = c.uiLanguage;
  Init();
  EXPECT_EQ(TLocalizer::CurrentLanguage(), std::u16string(c.expected)) << c.what;
}

// The rows show the order of candidates: a language whose table lists the user's location, picked
// by the locale when several do and otherwise the first such table; then the locale's own
// abbreviation; then the interface language; English when none is offered. With no location set,
// the locale's location is used. Names use the row index because test names must be identifiers
// and the descriptions hold spaces and commas.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoice,
    testing::Values(
        ChoiceCase{"Luxembourg, French locale", 147, 0x140C, 0x0409, u"FRA"},
        ChoiceCase{"Luxembourg, German locale", 147, 0x1007, 0x0409, u"DEU"},
        ChoiceCase{"Luxembourg, Luxembourgish locale", 147, 0x046E, 0x0409, u"DEU"},
        ChoiceCase{"Luxembourg, English locale (first table that lists 147)", 147, 0x0409, 0x0409, u"DEU"},
        ChoiceCase{"Italy", 118, 0x0410, 0x0409, u"ITA"},
        ChoiceCase{"location in no table: the locale's own abbreviation", 244, 0x0416, 0x0409, u"PTB"},
        ChoiceCase{"Japan: no offered language, falls to the interface language", 122, 0x0411, 0x0407, u"DEU"},
        ChoiceCase{"Japan with Japanese everywhere", 122, 0x0411, 0x0411, u"ENU"},
        ChoiceCase{"location not set: the locale's location is asked instead", -1, 0x040C, 0x0409, u"FRA"}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return "case" + std::to_string(info.index); });

// Every shipped table: the same keys as ENU, the same "%s" count and references per key, and
// every message fully expanded after loading.
TEST(ShippedLanguageTables, AreConsistentAndExpandCompletely) {
  fakes::FakeResources resources;
  fakes::AddShippedLanguageResources(resources);
  fakes::ScriptedLocale locale;
  fakes::RecordingMessages messages;
  fakes::FakeRegistry registry;

  struct Entry {
    size_t formatCount;
    std::vector<std::string> references;
  };
  // Reduces a value to what must agree across languages: the count of "%s" directives, found
  // without overlap, and the names referenced as ##NAME##, sorted so their order in the sentence
  // does not matter.
  const auto analyse = [](const std::u16string& raw) {
    const std::string text = ToUtf8(raw);
    Entry entry{0, {}};
    for (size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + 2)) ++entry.formatCount;
    const std::regex reference("##([A-Z0-9_]+)##");
    for (std::sregex_iterator it(text.begin(), text.end(), reference), end; it != end; ++it)
      entry.references.push_back((*it)[1]);
    std::sort(entry.references.begin(), entry.references.end());
    return entry;
  };

  std::map<std::u16string, std::map<std::u16string, Entry>> tables;
  // Each shipped table is loaded straight from its resource, without the localizer, so raw values
  // are compared before any expansion.
  for (const auto& code : fakes::ShippedLanguages()) {
    project::localizer::TResourceText text(&resources, u"LANGUAGE_TABLE_" + code);
    auto table = project::localizer::TLocalizeTable::Create();
    table->LoadStrings(text.Text());
    for (int32_t i = 0; i < table->Count(); ++i) {
      const auto item = table->GetItem(i);
      if (item.FKey.rfind(u"MESSAGES.", 0) == 0) continue;  // the [Hashes] section
      if (item.FKey.rfind(u"\uFEFF", 0) == 0) continue;     // the first line, behind the byte-order mark
      tables[code][item.FKey] = analyse(item.FValue);
    }
  }
  // ENU has 84 entries once the two skipped kinds are left out; each other table must have the
  // same count and hold each ENU key exactly once.
  ASSERT_EQ(tables[u"ENU"].size(), 84u);
  for (const auto& [code, table] : tables) {
    SCOPED_TRACE(ToUtf8(code));
    ASSERT_EQ(table.size(), tables[u"ENU"].size());
    for (const auto& [key, entry] : tables[u"ENU"]) {
      SCOPED_TRACE(ToUtf8(key));
      ASSERT_EQ(table.count(key), 1u);
      EXPECT_EQ(table.at(key).formatCount, entry.formatCount);
      EXPECT_EQ(table.at(key).references, entry.references);
    }

    // A fresh registry per language, so only this code is stored and Init picks it.
    registry = fakes::FakeRegistry();
    project::settings::WriteLanguage(registry, code);
    project::LocalizerConfig config;
    config.licenseUrlTemplate = u"http://www.lumivane.com/%s/license/";
    config.privacyUrlTemplate = u"http://www.lumivane.com/%s/privacy/";
    TLocalizer::Init({&resources, &locale, &messages, &registry, nullptr}, config);
    // Init must pick the stored code, or the checks below would expand another table.
    ASSERT_EQ(TLocalizer::CurrentLanguage(), code);
    auto built = TLocalizer::GetStringsTable();
    for (int32_t i = 0; i < built->Count(); ++i) {
      const auto item = built->GetItem(i);
      SCOPED_TRACE(ToUtf8(item.FKey));
      // After building, no value may keep a reference marker, the text "/r/n" or a condition
      // placeholder.
      EXPECT_EQ(item.FValue.find(u"##"), std::u16string::npos);
      EXPECT_EQ(item.FValue.find(u"/r/n"), std::u16string::npos);
      EXPECT_EQ(item.FValue.find(u"[#"), std::u16string::npos);
    }
    TLocalizer::Done();
  }
}

}  // namespace
