#pragma once
// Process and privilege utilities of the maker's library.

namespace win32 {

class ProcessInfo {
 public:
  // Whether the stub runs with administrative rights (SetupAPI IsUserAdmin).
  static bool IsUserAdmin();
};

}  // namespace win32
