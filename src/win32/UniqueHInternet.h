#pragma once
// Owns a WinINet handle (session, connection or request) and closes it when it goes out of scope.
#include <wininet.h>

#include "UniqueResource.h"

namespace win32 {

struct InternetHandleTraits {
  static void Close(HINTERNET handle) { InternetCloseHandle(handle); }
  static bool IsValid(HINTERNET handle) { return handle != nullptr; }
};

using UniqueHInternet = UniqueResource<HINTERNET, InternetHandleTraits>;

}  // namespace win32
