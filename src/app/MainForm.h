#pragma once
// Creating the setup's main form (stub::win::TMainForm) for the application: the form over the
// process's engine, analytics and configuration, the single-instance guard it runs while it is
// created, and the offers module started with its window.
#include <cstdint>
#include <optional>

#include "AppPlatform.h"
#include "win32/Stub/MainForm.h"

namespace app {

using TMainFormPtr = vcl::win::TControlPtr<stub::win::TMainForm>;

// Creates the window, runs the single-instance guard, starts the analytics, adds the language
// button and the tray icon, starts the offers module and places the window on its monitor. An exit
// code means the process must end with it (another stub runs, the earlier-version question was
// declined, the analytics could not start, or the window could not be created or placed).
std::optional<uint32_t> CreateMainForm(AppPlatform& platform, TMainFormPtr& form);

}  // namespace app
