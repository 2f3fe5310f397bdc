#pragma once
// The progress page's view of the process's installer engine and analytics.
#include <windows.h>

#include "win32/Stub/Frame/ProgressPage.h"

namespace app {

// mainWindow: the window the engine starts with and posts its notifications to.
stub::win::TProgressEngine MakeProgressEngine(HWND mainWindow);

}  // namespace app
