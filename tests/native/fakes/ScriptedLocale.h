/*
 * Answers locale queries from an editable table of entries, and records window-message
 * registrations and posts instead of reaching the system. LocaleInfo and LocaleGeoId find an entry
 * by LCID. They first replace the user-default pseudo LCID with userLcid, and they return empty or
 * nullopt for an LCID that is not in the table. SystemLocales lists the table as eight-digit hex
 * strings, followed by one entry that is not a number. RecordingMessages derives message ids and
 * GUID text from the count of names registered so far.
 */
#pragma once
// Locale answers scripted by a test, and window messages that are recorded instead of posted.
#include <map>
#include <vector>

#include "Platform/LocaleSource.h"
#include "Platform/WindowMessages.h"
#include "Project/System/Utils.h"

namespace fakes {

struct ScriptedLocaleEntry {
  uint32_t lcid;
  std::u16string name;         // LOCALE_SLANGUAGE
  std::u16string abbreviation; // LOCALE_SABBREVLANGNAME
  std::u16string iso639, iso3166, english;
  int32_t geoId;
};

class ScriptedLocale : public platform::ILocaleSource {
 public:
  // Three entries share geo ID 147 and country code LU, so one country can map to several
  // languages. SystemLocales reports the entries in this order.
  std::vector<ScriptedLocaleEntry> locales = {
      {0x0409, u"English (United States)", u"ENU", u"en", u"US", u"English", 244},
      {0x040A, u"Spanish (Spain, Traditional Sort)", u"ESP", u"es", u"ES", u"Spanish", 217},
      {0x0407, u"German (Germany)", u"DEU", u"de", u"DE", u"German", 94},
      {0x040C, u"French (France)", u"FRA", u"fr", u"FR", u"French", 84},
      {0x0410, u"Italian (Italy)", u"ITA", u"it", u"IT", u"Italian", 118},
      {0x0416, u"Portuguese (Brazil)", u"PTB", u"pt", u"BR", u"Portuguese", 32},
      {0x0411, u"Japanese (Japan)", u"JPN", u"ja", u"JP", u"Japanese", 122},
      {0x140C, u"French (Luxembourg)", u"FRL", u"fr", u"LU", u"French", 147},
      {0x1007, u"German (Luxembourg)", u"DEL", u"de", u"LU", u"German", 147},
      {0x046E, u"Luxembourgish (Luxembourg)", u"LBX", u"lb", u"LU", u"Luxembourgish", 147},
  };
  uint32_t userLcid = 0x0409;
  uint16_t uiLanguage = 0x0409;
  int32_t userGeoId = 244;
  // Counts every UserGeoId call, so a test can check how often the geo ID was asked for.
  int geoQueries = 0;

  std::vector<std::u16string> SystemLocales() override {
    std::vector<std::u16string> result;
    for (const auto& entry : locales) {
      char text[9];
      // %08X pads to eight upper-case hex digits, so 0x0409 becomes 00000409; nine bytes leave
      // room for the terminator.
      snprintf(text, sizeof text, "%08X", entry.lcid);
      result.push_back(project::utils::Ascii(text));
    }
    result.push_back(u"0000zzzz");  // not a number: skipped
    return result;
  }
  std::u16string LocaleInfo(uint32_t lcid, uint32_t type) override {
    const ScriptedLocaleEntry* entry = Find(lcid == platform::kLocaleUserDefault ? userLcid : lcid);
    if (!entry) return {};
    switch (type) {
      case platform::kLocaleLanguageName: return entry->name;
      case platform::kLocaleAbbrevLanguageName: return entry->abbreviation;
      case platform::kLocaleIso639Name: return entry->iso639;
      case platform::kLocaleIso3166Name: return entry->iso3166;
      case platform::kLocaleEnglishLanguageName: return entry->english;
    }
    return {};
  }
  std::optional<int32_t> LocaleGeoId(uint32_t lcid) override {
    const ScriptedLocaleEntry* entry = Find(lcid == platform::kLocaleUserDefault ? userLcid : lcid);
    if (!entry) return std::nullopt;
    return entry->geoId;
  }
  uint32_t UserDefaultLcid() override { return userLcid; }
  uint16_t UserDefaultUiLanguage() override { return uiLanguage; }
  // The comma expression bumps the query counter first, then yields userGeoId.
  int32_t UserGeoId() override { return ++geoQueries, userGeoId; }
  bool SameTextIgnoreCase(const std::u16string& a, const std::u16string& b) override {
    return project::utils::SameTextAscii(a, b);
  }

 private:
  const ScriptedLocaleEntry* Find(uint32_t lcid) const {
    for (const auto& entry : locales)
      if (entry.lcid == lcid) return &entry;
    return nullptr;
  }
};

struct PostedMessage {
  platform::WindowHandle window;
  uint32_t message;
};

class RecordingMessages : public platform::IWindowMessages {
 public:
  std::vector<PostedMessage> posted;
  std::vector<std::u16string> registered;
  uint32_t RegisterMessage(const std::u16string& name) override {
    registered.push_back(name);
    // The id is taken after the push, so the first name gets 0xC001 and the second 0xC002.
    return 0xC000 + static_cast<uint32_t>(registered.size());
  }
  bool Post(platform::WindowHandle window, uint32_t message, uintptr_t, intptr_t) override {
    posted.push_back({window, message});
    return true;
  }
  // Appends the decimal count of registered names after eleven zeros, so after two registrations
  // the last group reads 000000000002.
  std::u16string NewGuidText() override { return u"{00000000-0000-0000-0000-00000000000" + project::utils::ToDecimal(registered.size()) + u"}"; }
};

}  // namespace fakes
