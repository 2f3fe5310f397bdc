#include "uInstaller.h"

namespace app::Installer {

bool Start(HWND) {
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return false;
}

void Done() {}

}  // namespace app::Installer
