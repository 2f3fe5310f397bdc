/*
 * Locale answers that never change: a dot separator and raw code-unit ordering.
 */
#include "Platform/InvariantLocaleFormat.h"

namespace platform {

char16_t InvariantLocaleFormat::DecimalSeparator() const { return u'.'; }

int InvariantLocaleFormat::CompareText(std::u16string_view a, std::u16string_view b) const {
  // compare's sign is folded to -1, 0 or 1.
  const int order = a.compare(b);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace platform
