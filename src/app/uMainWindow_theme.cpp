#include "uMainWindow_theme.h"

#include <objbase.h>

#include "MessageLoop.h"
#include "ProcessInfo.h"
#include "Project/Application.h"
#include "Project/CmdParams.h"
#include "Project/Localizer.h"
#include "Stub/uConsts.h"
#include "Stub/uGlobals.h"
#include "WideString.h"
#include "uInstaller.h"
#include "win32/Stub/Offers.h"

namespace app {
namespace {

#ifdef GEARWISE_TEST_HOOKS
// Test builds only: Wine always runs as administrator, so the tests make the stub act as if it
// lacked administrative rights with StubDev "AssumeNoAdminRights" (REG_DWORD, not 0). A release
// stub never reads it: a leftover value would make it refuse real administrators.
bool AssumeNoAdminRights(platform::IRegistry& registry) {
  const auto value = registry.ReadValue(platform::RegistryRoot::LocalMachine, std::u16string(stub::STUB_DEV_KEY),
                                        u"AssumeNoAdminRights");
  return value && value->type == platform::kRegDword && value->data.size() >= 4 && value->data[0] != 0;
}
#else
bool AssumeNoAdminRights(platform::IRegistry&) { return false; }
#endif

}  // namespace

bool MainWindow::IsUserAdmin() {
  return win32::ProcessInfo::IsUserAdmin() && !AssumeNoAdminRights(platform_.registry);
}

bool MainWindow::HideWindowOnCommandLine() { return CmdLineParams::IsExists(cpHideWindow); }

void MainWindow::ShowNotAdminMessage() {
  project::TLocalizer::Init(platform_.Localizer(), project::LocalizerConfigFromGlobals());
  const std::u16string text = project::TLocalizer::GetString(project::MSG_USER_NOT_ADMIN).FValue;
  const std::u16string caption = project::TLocalizer::GetString(project::MSG_MAIN_WINDOW_TITLE).FValue;
  MessageBoxW(nullptr, win32::W(text), win32::W(caption), MB_ICONERROR);
}

bool MainWindow::InitApplication() {
  return project::TStubApplication::Init(platform_.environment, platform_.registry, hosts_, platform_.http,
                                         platform_.Localizer());
}

std::optional<uint32_t> MainWindow::InitMainWindow() { return stub::InitMainWindow(*this, stub::CmdHideWindow); }

void MainWindow::RunMessageLoop() { win32::RunMessageLoop(); }

void MainWindow::DoneMainWindow() {
  // The offers module first: a shown offer is given back before the form and its pages go.
  stub::win::TOffers::Done();
  mainForm_.reset();
  project::TLocalizer::Done();
  if (comInitialized_) CoUninitialize();
  comInitialized_ = false;
}

uint32_t MainWindow::LastError() { return GetLastError(); }

void MainWindow::EndAtOnce(uint32_t exitCode) { ExitProcess(exitCode); }

void MainWindow::InitializeCom() { comInitialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)); }

std::optional<uint32_t> MainWindow::CreateMainForm() { return app::CreateMainForm(platform_, mainForm_); }

void MainWindow::ShowCurrentPage() { mainForm_->ShowFirstPage(); }

bool MainWindow::StartInstaller() { return Installer::Start(mainForm_->Handle()); }

}  // namespace app
