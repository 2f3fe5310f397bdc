#pragma once
// A fixed locale for tests and for platforms without national-language data: "." as decimal
// separator and comparison by UTF-16 code unit.
#include "Platform/LocaleFormat.h"

namespace platform {

class InvariantLocaleFormat final : public ILocaleFormat {
 public:
  char16_t DecimalSeparator() const override;
  int CompareText(std::u16string_view a, std::u16string_view b) const override;
};

}  // namespace platform
