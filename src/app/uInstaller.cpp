#include "uInstaller.h"

#include <objbase.h>

#include "BuildConfig.h"
#include "Stub/uConsts.h"
#include "Stub/uGlobals.h"
#include "Stub/uInstaller.h"

namespace app::Installer {
namespace {

constexpr uint32_t kAttemptDelayMs = 60000;

uint32_t AttemptDelayMs([[maybe_unused]] platform::IRegistry& registry) {
#ifdef GEARWISE_TEST_HOOKS
  // Test builds only: the wait between attempts from StubDev "AttemptDelayMs" (REG_DWORD).
  const auto value = registry.ReadValue(platform::RegistryRoot::LocalMachine, std::u16string(stub::STUB_DEV_KEY),
                                        u"AttemptDelayMs");
  if (value && value->type == platform::kRegDword && value->data.size() >= 4)
    return static_cast<uint32_t>(value->data[0]) | static_cast<uint32_t>(value->data[1]) << 8 |
           static_cast<uint32_t>(value->data[2]) << 16 | static_cast<uint32_t>(value->data[3]) << 24;
#endif
  return kAttemptDelayMs;
}

}  // namespace

void Init(AppPlatform& platform) {
  stub::InstallerPlatform engine;
  engine.http = &platform.http;
  engine.transport = &platform.download;
  engine.files = &platform.files;
  engine.trust = &platform.trust;
  engine.launcher = &platform.launcher;
  engine.windows = &platform.windowSender;
  engine.clock = &platform.clock;
  engine.attemptDelayMs = AttemptDelayMs(platform.registry);
  engine.threadEnter = [] { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); };
  engine.threadLeave = [] { CoUninitialize(); };
  stub::Installer::Init(engine, {stub::SetupTempFile, stub::Globals::DownloadUrl(), stub::FullInstallerOptionsFromGlobals});
}

bool Start(HWND) {
  if (!stub::Installer::Initialized()) {
    SetLastError(ERROR_NOT_READY);
    return false;
  }
  auto& engine = stub::Installer::Engine();
  const int32_t state = engine.State();
  if (engine.Start()) return true;
  // Refused while a run is active; otherwise the worker could not be created (its error stands).
  if (state != stub::isIdle && state != stub::isStopped) SetLastError(ERROR_BUSY);
  return false;
}

void Stop() {
  if (stub::Installer::Initialized()) stub::Installer::Engine().Stop();
}

void Done() {
  if (stub::Installer::Initialized()) stub::Installer::Engine().Done();
}

int32_t State() { return stub::Installer::Initialized() ? stub::Installer::Engine().State() : stub::isIdle; }

bool InstallerRunning() { return stub::Installer::Initialized() && stub::Installer::Engine().InstallerRunning(); }

bool WMCopyDataProc(const COPYDATASTRUCT* data) {
  if (!data || !stub::Installer::Initialized()) return false;
  return stub::Installer::Engine().WMCopyDataProc(data->dwData, data->cbData, data->lpData);
}

}  // namespace app::Installer
