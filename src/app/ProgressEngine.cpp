#include "ProgressEngine.h"

#include "Stub/uGoogleAnalitics.h"
#include "Stub/uInstaller.h"
#include "uInstaller.h"

namespace app {

stub::win::TProgressEngine MakeProgressEngine(HWND mainWindow) {
  stub::win::TProgressEngine engine;
  engine.setStatusHandler = [](stub::win::TProgressEngine::THandler handler) {
    if (stub::Installer::Initialized()) stub::Installer::Engine().SetOnInstallMessage(std::move(handler));
  };
  engine.installerState = [] { return Installer::State(); };
  engine.clearInstallerRunning = [] {
    if (stub::Installer::Initialized()) stub::Installer::Engine().ClearInstallerRunning();
  };
  engine.start = [mainWindow] { return Installer::Start(mainWindow); };
  // The setup cannot go on without its engine: the OS error is the exit code.
  engine.endProcessWithLastError = [] { ExitProcess(GetLastError()); };
  engine.queueInstallStart = [] { stub::GoogleAnalitics::EventAddInstallStart(); };
  return engine;
}

}  // namespace app
