// Entry point of the stub.
#include <windows.h>

#include "AppPlatform.h"
#include "BuildConfig.h"
#include "Brantwell/Project/CmdLineParams.h"
#include "Thread.h"
#include "uMainWindow_theme.h"
#include "uStubUtils.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  app::AppPlatform platform;
  // Module start-up: the thread module (ended last), the command line source of every switch query,
  // and the registered messages.
  win32::TThreadModule threadModule;
  brantwell::project::SetCommandLineSource([&platform] { return platform.environment.CommandLine(); });
  app::RegisterStubMessages();

  app::MainWindow mainWindow(platform, {GEARWISE_WEB_HOST, GEARWISE_DOWNLOAD_HOST, GEARWISE_ANALYTICS_HOST});
  return static_cast<int>(mainWindow.Run());
}
