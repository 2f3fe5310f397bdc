#pragma once
// The user's locale (LOCALE_USER_DEFAULT) for the condition parser: its decimal separator, read once
// at construction, and its collation through CompareStringW.
#include "Platform/LocaleFormat.h"

namespace win32 {

class Win32LocaleFormat final : public platform::ILocaleFormat {
 public:
  Win32LocaleFormat();

  char16_t DecimalSeparator() const override { return decimalSeparator_; }
  int CompareText(std::u16string_view a, std::u16string_view b) const override;

 private:
  char16_t decimalSeparator_;
};

}  // namespace win32
