#pragma once
// A GUID source that hands out a fixed GUID and counts how often it was asked.
#include "Platform/GuidSource.h"

namespace fakes {

class FixedGuids : public platform::IGuidSource {
 public:
  std::u16string guid = u"{0FD630F1-F29D-4DA9-953F-48F1A09F76B5}";
  int made = 0;
  std::u16string NewGuidText() override {
    ++made;
    return guid;
  }
};

}  // namespace fakes
