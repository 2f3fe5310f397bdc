#pragma once
// Process and privilege utilities of the maker's library.
#include <windows.h>

#include <string_view>

#include "Utils/Callback.h"

namespace win32 {

class ProcessInfo {
 public:
  // Whether the stub runs with administrative rights (SetupAPI IsUserAdmin).
  static bool IsUserAdmin();

  // Starts ACmd (the program path first, in quotes, then the arguments) as the current user under a
  // primary token duplicated from the stub's own, inheriting the stub's inheritable handles, in the
  // stub's current directory and environment. When the system refuses the token
  // (ERROR_PRIVILEGE_NOT_HELD) the process is started by the plain call. The caller owns and closes
  // both handles of AProcInfo. On false the last error is the failing call's.
  static bool CreateProcessAsCurrentUser(std::wstring_view ACmd, PROCESS_INFORMATION& AProcInfo);

  // The decision between the two starts: the plain start only after the first was refused for want of
  // the privilege; otherwise the first start's result and error stand.
  static bool StartWithFallback(util::TFunctionRef<bool()> AStartAsUser, util::TFunctionRef<bool()> AStartPlain);
};

}  // namespace win32
