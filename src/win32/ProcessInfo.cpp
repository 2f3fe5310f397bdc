#include "ProcessInfo.h"

#include <windows.h>

// Exported by SetupAPI but not declared in the MinGW headers.
extern "C" __declspec(dllimport) BOOL WINAPI IsUserAdmin(void);

namespace win32 {

bool ProcessInfo::IsUserAdmin() { return ::IsUserAdmin() != FALSE; }

}  // namespace win32
