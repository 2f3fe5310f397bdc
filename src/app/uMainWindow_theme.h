#pragma once
// The stub's life on the UI thread: rights check, application start, main window, message loop and
// shutdown, in the order and with the exit codes of stub::RunStub.
#include <memory>

#include "AppPlatform.h"
#include "MainForm.h"
#include "Stub/HostConfig.h"
#include "Stub/StubLifecycle.h"

namespace app {

class MainWindow : private stub::IStubLifecycle, private stub::IMainWindowInit {
 public:
  MainWindow(AppPlatform& platform, stub::HostConfig hosts) : platform_(platform), hosts_(std::move(hosts)) {}
  // Runs the whole life of the stub and returns the process exit code.
  uint32_t Run() { return stub::RunStub(*this); }

 private:
  // stub::IStubLifecycle
  bool IsUserAdmin() override;
  bool HideWindowOnCommandLine() override;
  void ShowNotAdminMessage() override;
  bool InitApplication() override;
  std::optional<uint32_t> InitMainWindow() override;
  void RunMessageLoop() override;
  void DoneMainWindow() override;
  uint32_t LastError() override;
  void EndAtOnce(uint32_t exitCode) override;

  // stub::IMainWindowInit
  void InitializeCom() override;
  std::optional<uint32_t> CreateMainForm() override;
  void ShowCurrentPage() override;
  bool StartInstaller() override;

  AppPlatform& platform_;
  stub::HostConfig hosts_;
  TMainFormPtr mainForm_;
  bool comInitialized_ = false;
};

}  // namespace app
