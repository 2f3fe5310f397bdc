#pragma once
// The system's random source (RtlGenRandom).
#include "Platform/RandomSource.h"

namespace win32 {

class Win32RandomSource : public platform::IRandomSource {
 public:
  std::optional<uint32_t> NextUint32() override;
};

}  // namespace win32
