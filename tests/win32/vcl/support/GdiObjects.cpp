/*
 * Counts this process's GDI objects, trusting the system's figure and probing handle values only
 * when that figure is zero.
 */
#include "GdiObjects.h"

#include <windows.h>

namespace vcltest {

size_t CountGdiObjects() {
  const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  if (reported != 0) return reported;
  size_t live = 0;
  for (uintptr_t value = 1; value <= 0xFFFF; ++value) {
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(value)) != 0) ++live;
  }
  return live;
}

}  // namespace vcltest
