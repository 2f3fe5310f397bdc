#pragma once
// The installer engine's entry points as the main window sees them.
#include <windows.h>

namespace app::Installer {

// Starts the installation for the main window. The download engine is not part of this build yet,
// so it fails honestly with ERROR_CALL_NOT_IMPLEMENTED (a silent run then ends with that code).
bool Start(HWND mainWindow);
// Stops a running installation and waits for it; nothing runs yet.
void Done();

}  // namespace app::Installer
