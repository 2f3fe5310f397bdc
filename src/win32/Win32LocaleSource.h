/*
 * Declares the Windows implementation of platform::ILocaleSource. Each member is a thin answer
 * from the national-language API, implemented in Win32LocaleSource.cpp.
 */
#pragma once
// The Windows national-language answers for the localizer.
#include "Platform/LocaleSource.h"

namespace win32 {

class Win32LocaleSource : public platform::ILocaleSource {
 public:
  std::vector<std::u16string> SystemLocales() override;
  std::u16string LocaleInfo(uint32_t lcid, uint32_t type) override;
  std::optional<int32_t> LocaleGeoId(uint32_t lcid) override;
  uint32_t UserDefaultLcid() override;
  uint16_t UserDefaultUiLanguage() override;
  int32_t UserGeoId() override;
  bool SameTextIgnoreCase(const std::u16string& a, const std::u16string& b) override;
};

}  // namespace win32
