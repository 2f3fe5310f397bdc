#include "Win32RandomSource.h"

#include <windows.h>
#include <ntsecapi.h>

namespace win32 {

std::optional<uint32_t> Win32RandomSource::NextUint32() {
  uint32_t value = 0;
  // RtlGenRandom (advapi32's SystemFunction036): available since Windows XP, no provider to open.
  if (!RtlGenRandom(&value, sizeof(value))) return std::nullopt;
  return value;
}

}  // namespace win32
