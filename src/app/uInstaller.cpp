#include "uInstaller.h"

#include <objbase.h>

#include <memory>

#include "BuildConfig.h"
#include "MessageWait.h"
#include "Platform/Threads.h"
#include "Stub/uConsts.h"
#include "Stub/uGlobals.h"
#include "Stub/uInstaller.h"
#include "Win32DownloadTransport.h"
#include "Win32FileSystem.h"
#include "Win32HttpClient.h"
#include "Win32InstallerLauncher.h"
#include "Win32RandomSource.h"

namespace app::Installer {
namespace {

constexpr uint32_t kAttemptDelayMs = 60000;

// What the engine's worker uses. The engine owns them and is never destroyed, so a worker that is
// still blocked when the process ends (Done waits only so long) never calls into freed objects.
struct EngineServices {
  win32::Win32HttpClient http;
  win32::Win32DownloadTransport download;
  win32::Win32FileSystem files;
  win32::Win32TrustVerifier trust{GEARWISE_EXPECTED_SIGNER};
  win32::Win32ProcessLauncher launcher;
  win32::Win32WindowSender windows;
  win32::Win32UiWait uiWait;
  win32::Win32RandomSource random;
};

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
  auto services = std::make_shared<EngineServices>();
  stub::InstallerPlatform engine;
  engine.http = &services->http;
  engine.transport = &services->download;
  engine.files = &services->files;
  engine.trust = &services->trust;
  engine.launcher = &services->launcher;
  engine.windows = &services->windows;
  engine.clock = &platform::SystemThreads();
  engine.uiWait = &services->uiWait;
  engine.random = &services->random;
  engine.owner = services;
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
