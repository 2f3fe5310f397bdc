/*
 * Answers the locale questions of platform::ILocaleSource through the Windows national-language
 * API. SystemLocales points a thread-local slot at a local vector only for the duration of
 * EnumSystemLocalesW, so the callback can append each name it is given. LocaleInfo and LocaleGeoId
 * each read one value with GetLocaleInfoW and answer empty text or nullopt when the call fails.
 * The remaining members pass through the user defaults, or compare in the user's locale.
 */
#include "Win32LocaleSource.h"

#include <windows.h>

#include "ThreadSlot.h"
#include "WideString.h"

namespace win32 {
namespace {

// EnumSystemLocalesW passes no context to its callback; the enumeration runs synchronously on the
// calling thread, so a thread-local collector is enough.
ThreadSlot<std::vector<std::u16string>>& Collected() {
  static auto* slot = new ThreadSlot<std::vector<std::u16string>>;  // never freed: threads may outlive statics
  return *slot;
}

// Names arrive only while SystemLocales has set a collector; a null name or an unset slot is
// skipped. Returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectLocale(LPWSTR localeString) {
  if (auto* collected = Collected().Get(); collected && localeString) collected->push_back(U16(localeString));
  return TRUE;
}

constexpr int kMaxLocaleText = 1024;

}  // namespace

std::vector<std::u16string> Win32LocaleSource::SystemLocales() {
  std::vector<std::u16string> locales;
  // The slot is cleared after the call, so it never points at locales once that vector leaves this
  // scope.
  Collected().Set(&locales);
  EnumSystemLocalesW(CollectLocale, LCID_SUPPORTED);
  Collected().Set(nullptr);
  return locales;
}

std::u16string Win32LocaleSource::LocaleInfo(uint32_t lcid, uint32_t type) {
  wchar_t buffer[kMaxLocaleText + 1];
  // On success the returned count includes the terminating null, so a 4-character value returns 5
  // and keeps 4. A failure, including text too long for the buffer, returns 0 and gives empty
  // text.
  const int length = GetLocaleInfoW(lcid, type, buffer, kMaxLocaleText);
  if (length <= 0) return {};
  return U16(buffer, static_cast<size_t>(length - 1));
}

std::optional<int32_t> Win32LocaleSource::LocaleGeoId(uint32_t lcid) {
  DWORD value = 0;
  // With LOCALE_RETURN_NUMBER the call writes a DWORD into the buffer, and the buffer size is
  // counted in wchar_t, so it is given as 2.
  if (GetLocaleInfoW(lcid, LOCALE_IGEOID | LOCALE_RETURN_NUMBER, reinterpret_cast<LPWSTR>(&value),
                     sizeof(value) / sizeof(wchar_t)) == 0)
    return std::nullopt;
  return static_cast<int32_t>(value);
}

uint32_t Win32LocaleSource::UserDefaultLcid() { return GetUserDefaultLCID(); }

uint16_t Win32LocaleSource::UserDefaultUiLanguage() { return GetUserDefaultUILanguage(); }

int32_t Win32LocaleSource::UserGeoId() { return static_cast<int32_t>(GetUserGeoID(GEOCLASS_NATION)); }

bool Win32LocaleSource::SameTextIgnoreCase(const std::u16string& a, const std::u16string& b) {
  // The lengths are passed explicitly. A failed comparison returns 0, not CSTR_EQUAL, so it counts
  // as different.
  return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, W(a), static_cast<int>(a.size()), W(b),
                        static_cast<int>(b.size())) == CSTR_EQUAL;
}

}  // namespace win32
