#pragma once
// The few locale-dependent answers the condition parser needs: the decimal separator used to read and
// write numbers, and the user's collation for comparing texts.
#include <string_view>

namespace platform {

class ILocaleFormat {
 public:
  virtual ~ILocaleFormat() = default;
  virtual char16_t DecimalSeparator() const = 0;
  // Locale-aware and case-sensitive: below 0 when a sorts first, 0 when equal, above 0 otherwise.
  virtual int CompareText(std::u16string_view a, std::u16string_view b) const = 0;
};

}  // namespace platform
