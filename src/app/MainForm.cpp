#include "MainForm.h"

#include "ProgressEngine.h"
#include "Project/Localizer.h"
#include "Stub/SetupOutcome.h"
#include "Stub/StubLifecycle.h"
#include "Stub/uConsts.h"
#include "Stub/uGlobals.h"
#include "Stub/uGoogleAnalitics.h"
#include "User32.h"
#include "WideString.h"
#include "uInstaller.h"
#include "uStubUtils.h"
#include "win32/Stub/Offers.h"

namespace app {
namespace {

std::u16string FileNameOf(const std::u16string& path) {
  const auto slash = path.find_last_of(u"\\/:");
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// The single-instance guard on the form's window.
class TInstanceGuard : public stub::IInstanceGuard {
 public:
  TInstanceGuard(AppPlatform& platform, stub::win::TMainForm& form) : platform_(platform), form_(form) {}

  bool AnotherInstanceRuns() override {
    const std::u16string name(stub::StubInstanceName);
    // Owned for the life of the process: its existence is what tells a second stub that this one runs.
    CreateMutexW(nullptr, TRUE, win32::W(name));
    const DWORD error = GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED;
  }
  void NotifyRunningInstance() override {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_STUB_INSTANCE, reinterpret_cast<WPARAM>(form_.Handle()), 0,
                        SMTO_ABORTIFHUNG, 5000, &ignored);
  }
  void AllowInstanceMessage() override {
    win32::User32::ChangeWindowMessageFilterEx(form_.Handle(), WM_STUB_INSTANCE, MSGFLT_ALLOW);
  }
  bool IsProductInstalled() override { return stub::Globals::IsProductInstalled(platform_.registry); }
  std::u16string UninstallPreviousText() override {
    return project::TLocalizer::GetString(project::MSG_UNINSTALL_PREVIOUS).FValue;
  }
  bool AskYesNo(const std::u16string& text) override { return form_.ShowMessageBox(text, MB_YESNO) == IDYES; }

 private:
  AppPlatform& platform_;
  stub::win::TMainForm& form_;
};

// The main form's view of the offers module: the module once TOffers.Init ran, nothing before.
stub::win::TOffersLink& OffersLink() {
  static stub::win::TOffersLink link;
  return link;
}

#ifdef GEARWISE_TEST_HOOKS
// Test builds only: this build never offers the product offer, so the tests and the demo turn the
// welcome page's offer check box on with StubDev "OfferEnabled" (REG_DWORD, not 0).
void ApplyOfferOverride(platform::IRegistry& registry) {
  const auto value =
      registry.ReadValue(platform::RegistryRoot::LocalMachine, std::u16string(stub::STUB_DEV_KEY), u"OfferEnabled");
  if (value && value->type == platform::kRegDword && value->data.size() >= 4 && value->data[0] != 0)
    stub::OfferEnabled = true;
}
#else
void ApplyOfferOverride(platform::IRegistry&) {}
#endif

stub::win::TMainFormServices ProcessServices() {
  stub::win::TMainFormServices services;
  services.installerState = [] { return Installer::State(); };
  services.startInstaller = [] { return Installer::Start(reinterpret_cast<HWND>(stub::MainWindowHandle.load())); };
  services.stopInstaller = [] { Installer::Stop(); };
  services.installerRunning = [] { return Installer::InstallerRunning(); };
  services.installerDone = [] { Installer::Done(); };
  services.installerCopyData = [](const COPYDATASTRUCT& data) { return Installer::WMCopyDataProc(&data); };
  services.progressEngine = [](HWND form) { return MakeProgressEngine(form); };
  services.eventInstallResume = [] { stub::GoogleAnalitics::EventAddInstallResume(); };
  // The engine may close more than once at the end of a run; the outcome goes out once.
  services.eventOutcome = [outcome = std::make_shared<stub::TSetupOutcome>()](int32_t state) { outcome->OnClose(state); };
  services.analyticsDone = [] { stub::GoogleAnalitics::Done(); };
  services.welcome = {stub::SetupNameErrorCode, stub::OfferEnabled, stub::OfferChecked, stub::BuildTypeCode,
                      &stub::OfferEnabled};
  services.silentRun = stub::CmdHideWindow;
  services.skipStartPage = stub::CmdSkipStartPage;
  services.hideTrayIcon = stub::CmdHideTrayIcon;
  services.instanceMessage = WM_STUB_INSTANCE;
  services.offers = &OffersLink();
  return services;
}

}  // namespace

std::optional<uint32_t> CreateMainForm(AppPlatform& platform, TMainFormPtr& form) {
  ApplyOfferOverride(platform.registry);
  form = vcl::win::Create<stub::win::TMainForm>(ProcessServices());
  if (!form->Handle()) return GetLastError();
  Installer::Init(platform);

  TInstanceGuard guard(platform, *form);
  if (const auto exitCode = stub::RunInstanceGuard(guard, stub::CmdHideWindow)) return exitCode;
  // Without its worker thread the setup cannot report anything: the process ends with 1.
  if (!stub::GoogleAnalitics::Init(platform.Analytics(), FileNameOf(platform.environment.ModuleFileName()))) return 1u;
  stub::GoogleAnalitics::EventAddStartStub();
  if (!form->Setup()) return GetLastError();
  stub::win::TOffers::Init(form->Handle(), form->OffersHooks());
  return std::nullopt;
}

}  // namespace app
