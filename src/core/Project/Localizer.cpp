/*
 * Keeps one process-wide localizer state and drives it. Init resets that state, registers the
 * configuration as condition parameters and loads the settings table. It then enumerates the
 * system locales, keeps those that the settings' Languages list names and that have a table
 * resource, and fixes the current language from the stored setting or from detection.
 * GetStringsTable builds the current language's table on first use: it passes the resource through
 * the condition parser and expands "/r/n" and "##KEY##" references. SetLanguage drops that table,
 * republishes the link parameters, posts the localize message to subscribed windows and stores the
 * choice.
 */
#include "Project/Localizer.h"

#include <algorithm>

#include "Project/Localizer/Types.h"
#include "Project/Settings.h"
#include "Project/System/LocaleUpper.h"
#include "Project/System/Utils.h"
#include "Stub/uUserGeoIDConst.h"

namespace project {
namespace {

using localizer::ILocalizeTablePtr;
using localizer::TLocalizeString;
using utils::Ascii;

// Indexed by TLocalizeID, so the order must follow the enumeration exactly.
constexpr const char16_t* kLocalizeIdNames[] = {
    u"DEF_COMPANY_NAME",
    u"DEF_PRODUCT_NAME",
    u"DEF_PRODUCT_NAME_UPPER",
    u"DEF_PRODUCT_NAME_INTERNAL",
    u"DEF_PRODUCT_YEAR",
    u"DEF_PRODUCT_NAME_FULL",
    u"DEF_PRODUCT_NAME_FOR_URLS",
    u"MSG_WELCOME_LOGO_TITLE",
    u"MSG_WELCOME_TITLE",
    u"MSG_WELCOME_START_BUTTON",
    u"MSG_WELCOME_OFFER_CHECKBOX",
    u"MSG_PROGRESS_DESCRIPTION",
    u"MSG_PROGRESS_STATUS_DOWNLOADING",
    u"MSG_PROGRESS_STATUS_INSTALLING",
    u"MSG_PROGRESS_STATUS_INSTALL_INIT",
    u"MSG_PROGRESS_STATUS_INSTALL_INIT_ST",
    u"MSG_PROGRESS_STATUS_UNINSTALLING_PREV",
    u"MSG_PROGRESS_STATUS_FINALIZING",
    u"MSG_PROGRESS_STATUS_PAUSED",
    u"MSG_MAIN_WINDOW_TITLE",
    u"MSG_MAIN_WINDOW_CLOSE_QUERY",
    u"MSG_MAIN_WINDOW_CLOSE_QUERY_ST",
    u"MSG_TRAY_MENU_COMMAND_EXIT",
    u"MSG_TRAY_MENU_COMMAND_PAUSE",
    u"MSG_TRAY_MENU_COMMAND_RESUME",
    u"MSG_TRAY_MENU_COMMAND_SHOW",
    u"MSG_TRAY_MENU_COMMAND_HIDE",
    u"MSG_ACTION_EXIT",
    u"MSG_USER_NOT_ADMIN",
    u"MSG_UNINSTALL_PREVIOUS",
    u"MSG_INFO_PAGE5_TEXT",
    u"MSG_INSTALL_HINT_SEND_INFO",
    u"MSG_NONE",
};

// The table resource of a language is this prefix plus its upper-case code, for example
// LANGUAGE_TABLE_DEU.
constexpr char16_t kTablePrefix[] = u"LANGUAGE_TABLE_";
constexpr char16_t kSettingsResource[] = u"LANGUAGE_SETTINGS";
// Reference chains deeper than this are cut like a cycle: no real table comes near it, and it keeps
// the recursion of a hostile table within a small stack.
constexpr size_t kMaxReferenceDepth = 64;
// An expanded message longer than this stops being expanded further.
constexpr size_t kMaxExpandedLength = 64 * 1024;

// One key already expanded under the current top-level entry. The hash is compared before the
// string, so most mismatches skip the string comparison.
struct TProcessedFlag {
  std::u16string Key;
  uint32_t KeyHash;
};

// There is only one instance, reached through State(). DetectedLanguage starts as ENU, so a run
// without a locale source still has a language.
struct LocalizerState {
  LocalizerPlatform platform;
  LocalizerConfig config;
  std::unique_ptr<system::TConditionParser> ConditionParser;
  ILocalizeTablePtr SettingsTable;
  ILocalizeTablePtr StringsTable;
  std::u16string DetectedLanguage = u"ENU";
  std::u16string CurrentLanguage;
  std::vector<TLocalizer::TLanguageItem> SystemLanguages;
  std::vector<TLocalizer::TLanguageItem> Languages;
  // Windows that get LocalizeMessage posted on a language change. Subscribe keeps this list free
  // of duplicates.
  std::vector<platform::WindowHandle> Subscribers;
  // Registered under a fresh GUID name in Init; it stays 0 without a messages platform.
  uint32_t LocalizeMessage = 0;
  // 0 means not yet queried; GeographicLanguage fills it on first use.
  int32_t UserGeoID = 0;
};

// A function-local static, created on first call, so the state exists even before Init, which then
// overwrites it whole.
LocalizerState& State() {
  static LocalizerState state;
  return state;
}

std::u16string ReplaceAll(std::u16string text, std::u16string_view from, std::u16string_view to) {
  // The search resumes after the inserted text, so a replacement is never rescanned. For example,
  // "a/r/nb" becomes "a\r\nb".
  for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Every code unit up to 32 (controls and space) counts as blank at either end; an all-blank input
// gives an empty string.
std::u16string Trim(std::u16string_view text) {
  size_t first = 0, last = text.size();
  while (first < last && text[first] <= 32) ++first;
  while (last > first && text[last - 1] <= 32) --last;
  return std::u16string(text.substr(first, last - first));
}

// Loads a text resource through the condition parser into a new table.
ILocalizeTablePtr LoadTable(const std::u16string& resourceName) {
  auto& s = State();
  auto table = localizer::TLocalizeTable::Create();
  localizer::TResourceText text(s.platform.resources, resourceName);
  // Without a condition parser the raw resource text is loaded unchanged.
  const std::u16string parsed = s.ConditionParser ? s.ConditionParser->Parse(text.Text()) : text.Text();
  table->LoadStrings(parsed);
  return table;
}

// Linear scan over the keys recorded for the current entry; the caller clears the list before each
// entry.
bool HasProcessed(const std::vector<TProcessedFlag>& processed, const std::u16string& key, uint32_t hash) {
  return std::any_of(processed.begin(), processed.end(),
                     [&](const TProcessedFlag& flag) { return flag.KeyHash == hash && flag.Key == key; });
}

// Replaces every "##KEY##" of a message by that message's text, recursively. A key already being
// expanded for the current entry stands for itself, which ends cycles.
std::u16string Expand(localizer::ILocalizeTable& table, const std::u16string& key, const std::u16string& value,
                      uint32_t hash, std::vector<TProcessedFlag>& processed, size_t depth) {
  std::u16string result = value;
  // Text without any "##" is returned unrecorded, so a plain message can be referenced any number
  // of times.
  if (result.find(u"##") == std::u16string::npos) return result;
  // A recorded key, or a chain 64 deep, yields the bare key name instead of its text. This ends a
  // cycle such as A referring to B referring back to A.
  if (HasProcessed(processed, key, hash) || depth >= kMaxReferenceDepth) return key;
  processed.push_back({key, hash});

  // Each pass takes the span from one "##" to the next as a reference. For example, "Hi ##NAME##!"
  // gives the name NAME and a reference length of 8.
  size_t p = result.find(u"##");
  while (p != std::u16string::npos && p < result.size()) {
    const size_t q = result.find(u"##", p + 2);
    // An unpaired trailing "##" stays in the text as written.
    if (q == std::u16string::npos) break;
    const size_t referenceLength = q + 2 - p;
    if (referenceLength == 4) {
      result.erase(p, referenceLength);  // "####" refers to nothing
    } else {
      // The name is upper-cased before the lookup and before its hash is computed, and the
      // referenced text is expanded one level deeper before it is inserted.
      const std::u16string name = system::LocaleUpperCase(result.substr(p + 2, referenceLength - 4));
      const std::u16string referenced = table.GetItemByName(name).FValue;
      const std::u16string expanded =
          Expand(table, name, referenced, localizer::LocalizeKeyHash(name), processed, depth + 1);
      // Past the cap the expansion stops, and the reference stays as it was written.
      if (result.size() - referenceLength + expanded.size() > kMaxExpandedLength) break;
      result.replace(p, referenceLength, expanded);
    }
    // Scanning resumes at p, so the inserted text, or after an erased "####" the text that moved
    // into place, is scanned again.
    p = result.find(u"##", p);
  }
  return result;
}

// Replaces rather than adds the two link parameters, so it can run again after every language
// change. For example, DEU puts "de" into both templates.
void PublishLinks() {
  auto& s = State();
  const std::u16string folder = LanguageFolder(s.CurrentLanguage);
  TLocalizer::ReplaceConditionParam(u"URL_LICENSE_AGREEMENT", utils::FormatOne(s.config.licenseUrlTemplate, folder));
  TLocalizer::ReplaceConditionParam(u"URL_PRIVACY_POLICY", utils::FormatOne(s.config.privacyUrlTemplate, folder));
}

// Case-insensitive through the platform locale, or ASCII-only when there is none.
bool SameText(const std::u16string& a, const std::u16string& b) {
  auto* locale = State().platform.locale;
  return locale ? locale->SameTextIgnoreCase(a, b) : utils::SameTextAscii(a, b);
}

// Reads the four hexadecimal digits 5 to 8 of an enumerated locale string; nothing when they are not.
std::optional<uint32_t> LcidFromLocaleString(const std::u16string& text) {
  if (text.size() < 8) return std::nullopt;
  uint32_t lcid = 0;
  for (size_t i = 4; i < 8; ++i) {
    const char16_t c = text[i];
    uint32_t digit;
    if (c >= u'0' && c <= u'9') digit = c - u'0';
    else if (c >= u'a' && c <= u'f') digit = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F') digit = c - u'A' + 10;
    else return std::nullopt;
    // For example, the digits 0, 4, 0, 9 build 0x409.
    lcid = lcid * 16 + digit;
  }
  return lcid;
}

// Dereferences the locale source, so Init calls it only when one is present. Locales without an
// abbreviated language name are left out. Each kept item gets ISO 639 and ISO 3166 codes joined by
// a hyphen, and an upper-case short name, the form that the settings list and table names are
// matched against.
void EnumerateSystemLanguages() {
  auto& s = State();
  auto& locale = *s.platform.locale;
  for (const std::u16string& localeString : locale.SystemLocales()) {
    const auto lcid = LcidFromLocaleString(localeString);
    if (!lcid) continue;
    const std::u16string abbreviation = locale.LocaleInfo(*lcid, platform::kLocaleAbbrevLanguageName);
    if (abbreviation.empty()) continue;
    TLocalizer::TLanguageItem item;
    item.Name = locale.LocaleInfo(*lcid, platform::kLocaleLanguageName);
    item.LCID = *lcid;
    item.ShortName = system::LocaleUpperCase(abbreviation);
    item.LocaleName = locale.LocaleInfo(*lcid, platform::kLocaleIso639Name) + u"-" +
                      locale.LocaleInfo(*lcid, platform::kLocaleIso3166Name);
    s.SystemLanguages.push_back(std::move(item));
  }
}

// The first candidate: the language the user's geographic location suggests.
std::u16string GeographicLanguage() {
  auto& s = State();
  auto& locale = *s.platform.locale;
  // When the user has no geographic ID, the default locale's own ID is used, or 0 if that fails
  // too. A 0 is queried again on the next call.
  if (s.UserGeoID == 0) {
    int32_t geoId = locale.UserGeoId();
    if (geoId == platform::kGeoIdNotAvailable) geoId = locale.LocaleGeoId(platform::kLocaleUserDefault).value_or(0);
    s.UserGeoID = geoId;
  }
  std::u16string abbreviation = locale.LocaleInfo(platform::kLocaleUserDefault, platform::kLocaleAbbrevLanguageName);
  // Cut to four characters and lower-cased, ASCII only, before the lookup.
  if (abbreviation.size() > 4) abbreviation.resize(4);
  for (auto& c : abbreviation)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');

  std::u16string result;
  // Tries the geo ID with the abbreviation first, then the geo ID alone, and finally falls back to
  // the lower-case abbreviation itself.
  if (s.UserGeoID != platform::kGeoIdNotAvailable && !abbreviation.empty())
    result = stub::GeoLanguage(s.UserGeoID, abbreviation);
  if (result.empty() && s.UserGeoID != platform::kGeoIdNotAvailable) result = stub::GeoLanguage(s.UserGeoID, u"");
  if (result.empty()) result = abbreviation;
  return result;
}

void CollectOfferedLanguages() {
  auto& s = State();
  auto& locale = *s.platform.locale;
  const std::u16string list = s.SettingsTable->GetItemByName(u"Languages").FValue;
  size_t start = 0;
  // The condition start <= size lets the last item end at comma = size; start then passes the end
  // and the loop stops. Blank items are skipped.
  while (start <= list.size()) {
    size_t comma = list.find(u',', start);
    if (comma == std::u16string::npos) comma = list.size();
    std::u16string code = Trim(std::u16string_view(list).substr(start, comma - start));
    start = comma + 1;
    if (code.empty()) continue;
    code = system::LocaleUpperCase(code);
    for (const auto& item : s.SystemLanguages) {
      if (item.ShortName != code) continue;
      // A code is offered only if a system locale has that short name and its table resource
      // exists. The first matching locale decides, so a missing resource skips the code entirely.
      if (!localizer::TResourceText::HasText(s.platform.resources, kTablePrefix + code)) break;
      TLocalizer::TLanguageItem offered = item;
      offered.BaseName = locale.LocaleInfo(item.LCID, platform::kLocaleEnglishLanguageName);
      const size_t bracket = offered.Name.find(u'(');
      // The display name is cut before any "(": "English (United States)" becomes "English " with
      // its trailing space.
      if (bracket != std::u16string::npos) offered.Name.resize(bracket);
      s.Languages.push_back(std::move(offered));
      break;
    }
  }
}

void ChooseLanguage() {
  auto& s = State();
  auto& locale = *s.platform.locale;
  const std::u16string candidates[] = {
      GeographicLanguage(),
      locale.LocaleInfo(locale.UserDefaultUiLanguage(), platform::kLocaleEnglishLanguageName),
      locale.LocaleInfo(platform::kLocaleUserDefault, platform::kLocaleEnglishLanguageName),
  };

  // DetectedLanguage first takes the short name of the locale matching the user's default LCID,
  // even when that language is not offered.
  const uint32_t userLcid = locale.UserDefaultLcid();
  for (const auto& item : s.SystemLanguages) {
    if (item.LCID == userLcid) {
      s.DetectedLanguage = item.ShortName;
      break;
    }
  }

  // The three candidates are tried in order against each offered language's English name or short
  // name. The first hit wins and restores that entry's full Name, undoing the bracket cut. With no
  // hit, the LCID match or the initial ENU remains.
  for (const std::u16string& candidate : candidates) {
    for (auto& entry : s.Languages) {
      if (SameText(candidate, entry.BaseName) || SameText(candidate, entry.ShortName)) {
        entry.Name = locale.LocaleInfo(entry.LCID, platform::kLocaleLanguageName);
        s.DetectedLanguage = entry.ShortName;
        return;
      }
    }
  }
}

// Exact, case-sensitive comparison; callers pass upper-case codes.
bool IsOffered(const std::u16string& code) {
  const auto& languages = State().Languages;
  return std::any_of(languages.begin(), languages.end(),
                     [&](const TLocalizer::TLanguageItem& item) { return item.ShortName == code; });
}

// Flags are registered only when true, with the value "1", so a false flag is absent rather than
// "0". IsWizardOfferInstalled is set when the offer is not enabled. String parameters are always
// registered, even when empty.
void RegisterConditionParams(const LocalizerConfig& c) {
  const auto flag = [](const char16_t* name, bool on) {
    if (on) TLocalizer::AddConditionParam(name, u"1");
  };
  TLocalizer::AddConditionParam(u"SETUP_NAME_ERROR_CODE", c.setupNameErrorCode);
  TLocalizer::AddConditionParam(u"URL_DOWNLOAD_INSTALLER", c.downloadUrl);
  TLocalizer::AddConditionParam(u"URL_GOOGLE_ANALITICS", c.analyticsUrl);
  TLocalizer::AddConditionParam(u"GEARWISE_BUILD", u"1");
  flag(u"IsWizardOfferInstalled", !c.offerEnabled);
  flag(u"CmdHideTrayIcon", c.cmdHideTrayIcon);
  flag(u"CmdDisplayOffers", c.cmdDisplayOffers);
  TLocalizer::AddConditionParam(u"CmdDownloadURL", c.cmdDownloadUrl);
  TLocalizer::AddConditionParam(u"CmdCampaing", c.cmdCampaing);
  flag(u"CmdRunApplication", c.cmdRunApplication);
  flag(u"CmdSkipStartPage", c.cmdSkipStartPage);
  flag(u"CmdSkipAfterInstallPage", c.cmdSkipAfterInstallPage);
  TLocalizer::AddConditionParam(u"STUB_WELCOMEPAGE_LOGOCOLOR", u"#000000");
}

}  // namespace

std::u16string LocalizeIdName(TLocalizeID id) {
  const size_t index = static_cast<size_t>(id);
  // Identifiers outside the table give an empty key.
  return index < std::size(kLocalizeIdNames) ? kLocalizeIdNames[index] : std::u16string();
}

std::u16string LanguageFolder(const std::u16string& code) {
  static constexpr std::pair<const char16_t*, const char16_t*> kFolders[] = {
      {u"DEU", u"de"}, {u"FRA", u"fr"}, {u"ESP", u"es"}, {u"ITA", u"it"}, {u"PTB", u"br"}};
  for (const auto& [language, folder] : kFolders)
    if (utils::SameTextAscii(code, language)) return folder;
  return u"en";
}

void TLocalizer::Init(const LocalizerPlatform& platform, const LocalizerConfig& config) {
  auto& s = State();
  // A second Init starts from scratch, dropping subscribers, language lists and any built table.
  s = LocalizerState{};
  s.platform = platform;
  s.config = config;
  // The parser must exist first, because AddConditionParam does nothing without one.
  s.ConditionParser = std::make_unique<system::TConditionParser>(platform.format);
  // Registered before any table is loaded, so conditions in the settings resource can already test
  // them.
  RegisterConditionParams(config);

  s.SettingsTable = LoadTable(kSettingsResource);
  // Switched off so the settings lookups below do not get the key back in place of a missing
  // value.
  s.SettingsTable->SetReturnKeyOnNotExistsString(false);

  s.LocalizeMessage = s.platform.messages ? s.platform.messages->RegisterMessage(s.platform.messages->NewGuidText()) : 0;
  // Without a locale source no language is offered, so the current language always ends as ENU.
  if (s.platform.locale) {
    EnumerateSystemLanguages();
    CollectOfferedLanguages();
    ChooseLanguage();
  }

  std::u16string stored;
  if (s.platform.registry) settings::ReadLanguage(*s.platform.registry, stored);
  // A stored language wins over detection. Either one is replaced by ENU unless it is in the
  // offered list, for example a stored code whose table resource is gone.
  s.CurrentLanguage = stored.empty() ? s.DetectedLanguage : stored;
  if (!IsOffered(s.CurrentLanguage)) s.CurrentLanguage = u"ENU";
  // Published only once the language is final.
  PublishLinks();
}

// Frees the parser, tables and lists. The language codes, platform and config stay until the next
// Init, and condition-parameter calls are ignored afterwards.
void TLocalizer::Done() {
  auto& s = State();
  s.ConditionParser.reset();
  s.SystemLanguages.clear();
  s.Languages.clear();
  s.Subscribers.clear();
  s.SettingsTable.reset();
  s.StringsTable.reset();
}

TLocalizeString TLocalizer::GetString(TLocalizeID key) {
  // The first call builds the current language's table.
  return GetStringsTable()->GetItemByName(LocalizeIdName(key));
}

ILocalizeTablePtr TLocalizer::GetStringsTable() {
  auto& s = State();
  // Cached until SetLanguage or Init drops it.
  if (s.StringsTable) return s.StringsTable;
  s.StringsTable = LoadTable(kTablePrefix + s.CurrentLanguage);
  auto& table = *s.StringsTable;
  std::vector<TProcessedFlag> processed;
  // Each entry gets a fresh processed list. Literal "/r/n" becomes CR LF before references are
  // expanded. Results are written back, so a later entry that refers to an earlier one sees its
  // finished text.
  for (int32_t i = 0; i < table.Count(); ++i) {
    processed.clear();
    const TLocalizeString entry = table.GetItem(i);
    const std::u16string value = ReplaceAll(entry.FValue, u"/r/n", u"\r\n");
    table.SetValue(i, Expand(table, entry.FKey, value, entry.FKeyHash, processed, 0));
  }
  return s.StringsTable;
}

std::u16string TLocalizer::LanguageName() {
  const auto& s = State();
  for (const auto& item : s.Languages)
    if (item.ShortName == s.CurrentLanguage) return item.Name;
  // Falls back to the code itself when the current language is not in the offered list, for
  // example ENU when it is not offered.
  return s.CurrentLanguage;
}

void TLocalizer::SetLanguage(const std::u16string& language) {
  auto& s = State();
  // Upper-cased, so "deu" and "DEU" are equal. An unchanged code does nothing, not even a
  // notification.
  std::u16string code = system::LocaleUpperCase(language);
  if (code == s.CurrentLanguage) return;
  // A code without a table resource becomes ENU, unless ENU is already current, in which case the
  // call is ignored. An empty code passes this check and still ends as ENU below, since it is
  // never offered.
  if (!code.empty() && code != u"ENU" && !localizer::TResourceText::HasText(s.platform.resources, kTablePrefix + code)) {
    if (s.CurrentLanguage == u"ENU") return;
    code = u"ENU";
  }
  s.CurrentLanguage = IsOffered(code) ? code : u"ENU";
  PublishLinks();
  // Dropping the table makes the next GetString build the new language's table. Subscribers are
  // only posted to, so they react after this call returns.
  s.StringsTable.reset();
  if (s.platform.messages)
    for (const platform::WindowHandle window : s.Subscribers) s.platform.messages->Post(window, s.LocalizeMessage, 0, 0);
  // Stores the final code, which may be ENU rather than the one requested.
  if (s.platform.registry) settings::WriteLanguage(*s.platform.registry, s.CurrentLanguage);
}

void TLocalizer::Subscribe(platform::WindowHandle handle) {
  auto& subscribers = State().Subscribers;
  // Adding the same window twice keeps one entry.
  if (std::find(subscribers.begin(), subscribers.end(), handle) == subscribers.end()) subscribers.push_back(handle);
}

void TLocalizer::UnSubscribe(platform::WindowHandle handle) {
  auto& subscribers = State().Subscribers;
  const auto it = std::find(subscribers.begin(), subscribers.end(), handle);
  // An unknown handle is ignored.
  if (it != subscribers.end()) subscribers.erase(it);
}

void TLocalizer::AddConditionParam(const std::u16string& name, const std::u16string& value) {
  // Ignored before Init and after Done, when there is no parser.
  if (auto& parser = State().ConditionParser) parser->AddParam(name, value);
}

void TLocalizer::ReplaceConditionParam(const std::u16string& name, const std::u16string& value) {
  if (auto& parser = State().ConditionParser) parser->ReplaceParam(name, value);
}

// These return references into the shared state, whose values change on Init, SetLanguage and
// Done.
const std::u16string& TLocalizer::CurrentLanguage() { return State().CurrentLanguage; }
const std::u16string& TLocalizer::DetectedLanguage() { return State().DetectedLanguage; }
const std::vector<TLocalizer::TLanguageItem>& TLocalizer::Languages() { return State().Languages; }
const std::vector<TLocalizer::TLanguageItem>& TLocalizer::SystemLanguages() { return State().SystemLanguages; }
const std::vector<platform::WindowHandle>& TLocalizer::Subscribers() { return State().Subscribers; }
uint32_t TLocalizer::LocalizeMessage() { return State().LocalizeMessage; }
bool TLocalizer::IsStringsTableLoaded() { return State().StringsTable != nullptr; }

}  // namespace project
