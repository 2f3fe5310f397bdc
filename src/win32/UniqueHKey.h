#pragma once
// Owns an open registry key and closes it when it goes out of scope.
#include "UniqueResource.h"

namespace win32 {

struct RegistryKeyTraits {
  static void Close(HKEY key) { RegCloseKey(key); }
  static bool IsValid(HKEY key) { return key != nullptr; }
};

using UniqueHKey = UniqueResource<HKEY, RegistryKeyTraits>;

}  // namespace win32
