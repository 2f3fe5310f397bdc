#pragma once
// The installer engine as the main window sees it: the process's one engine over the Win32 layer.
#include <windows.h>

#include <cstdint>

#include "AppPlatform.h"

namespace app::Installer {

// Makes the engine; after Globals::Init (it needs the setup file and the download URL).
void Init(AppPlatform& platform);
// Starts or resumes the installation; false when refused or the worker could not be created.
bool Start(HWND mainWindow);
// Pauses a running download.
void Stop();
// Pauses a running download and waits for the engine to stop.
void Done();
int32_t State();
bool InstallerRunning();
// True when the message is the full installer's status report (answered 1).
bool WMCopyDataProc(const COPYDATASTRUCT* data);

}  // namespace app::Installer
