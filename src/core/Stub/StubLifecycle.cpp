#include "Stub/StubLifecycle.h"

namespace stub {

uint32_t RunStub(IStubLifecycle& stub) {
  if (!stub.IsUserAdmin()) {
    if (!stub.HideWindowOnCommandLine()) stub.ShowNotAdminMessage();
    return kExitNoAdminRights;
  }
  if (!stub.InitApplication()) return stub.LastError();
  if (const auto exitCode = stub.InitMainWindow()) {
    // These exits end the process at once: nothing is shut down, analytics are not drained.
    stub.EndAtOnce(*exitCode);
    return *exitCode;
  }
#if __cpp_exceptions
  try {
    stub.RunMessageLoop();
  } catch (...) {
    // An exception that ends the loop still ends the process normally, with the current exit code.
  }
#else
  stub.RunMessageLoop();  // built without exceptions (the stub): nothing can end the loop but WM_QUIT
#endif
  stub.DoneMainWindow();
  return kExitNormal;
}

std::optional<uint32_t> InitMainWindow(IMainWindowInit& steps, bool hideWindow) {
  steps.InitializeCom();
  if (const auto exitCode = steps.CreateMainForm()) return exitCode;
  if (!hideWindow) {
    steps.ShowCurrentPage();
  } else if (!steps.StartInstaller()) {
    return steps.LastError();
  }
  return std::nullopt;
}

std::optional<uint32_t> RunInstanceGuard(IInstanceGuard& guard, bool hideWindow) {
  if (guard.AnotherInstanceRuns()) {
    guard.NotifyRunningInstance();
    return kExitAnotherInstance;
  }
  guard.AllowInstanceMessage();
  if (!hideWindow && guard.IsProductInstalled()) {
    const std::u16string question = guard.UninstallPreviousText();
    if (!question.empty() && !guard.AskYesNo(question)) return kExitDeclinedUninstall;
  }
  return std::nullopt;
}

}  // namespace stub
