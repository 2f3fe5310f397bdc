#pragma once
// New random GUIDs (UuidCreate on Windows).
#include <string>

namespace platform {

class IGuidSource {
 public:
  virtual ~IGuidSource() = default;
  // A newly made random GUID in braced upper-case text form, e.g. "{0FD630F1-F29D-4DA9-953F-48F1A09F76B5}";
  // empty when the system could not make one.
  virtual std::u16string NewGuidText() = 0;
};

}  // namespace platform
