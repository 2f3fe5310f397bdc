#pragma once
// The Windows national-language answers the localizer chooses its language from.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Locale information types, numbered as GetLocaleInfoW numbers them.
enum LocaleInfoType : uint32_t {
  kLocaleLanguageName = 0x2,        // LOCALE_SLANGUAGE: language name in the user's UI language
  kLocaleAbbrevLanguageName = 0x3,  // LOCALE_SABBREVLANGNAME: three-letter abbreviation, e.g. ENU
  kLocaleIso639Name = 0x59,         // LOCALE_SISO639LANGNAME
  kLocaleIso3166Name = 0x5A,        // LOCALE_SISO3166CTRYNAME
  kLocaleEnglishLanguageName = 0x1001,  // LOCALE_SENGLANGUAGE
};

constexpr uint32_t kLocaleUserDefault = 0x400;
constexpr int32_t kGeoIdNotAvailable = -1;

class ILocaleSource {
 public:
  virtual ~ILocaleSource() = default;
  // Every supported locale as the enumeration reports it: eight hexadecimal digits, e.g. "00000409".
  virtual std::vector<std::u16string> SystemLocales() = 0;
  // A locale text (at most 1024 characters); empty when the call fails.
  virtual std::u16string LocaleInfo(uint32_t lcid, uint32_t type) = 0;
  // LOCALE_IGEOID of a locale as a number; nothing when the call fails.
  virtual std::optional<int32_t> LocaleGeoId(uint32_t lcid) = 0;
  virtual uint32_t UserDefaultLcid() = 0;
  virtual uint16_t UserDefaultUiLanguage() = 0;
  // GetUserGeoID(GEOCLASS_NATION); kGeoIdNotAvailable when the location is not set.
  virtual int32_t UserGeoId() = 0;
  // Locale-aware comparison without regard to case (CompareStringW with NORM_IGNORECASE).
  virtual bool SameTextIgnoreCase(const std::u16string& a, const std::u16string& b) = 0;
};

}  // namespace platform
