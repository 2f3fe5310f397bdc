#pragma once
// The installer engine: downloads the full installer (resuming a partial file while the server's copy
// is unchanged), checks its signature, starts it with the stub's options, waits for it and asks the
// main window to close. One worker thread per run; Start, Stop, Done and WMCopyDataProc belong to the
// UI thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Clock.h"
#include "Platform/DownloadTransport.h"
#include "Platform/FileSystem.h"
#include "Platform/HttpClient.h"
#include "Platform/ProcessLauncher.h"
#include "Platform/UiWait.h"
#include "Platform/RandomSource.h"
#include "Platform/Threads.h"
#include "Platform/WindowSender.h"
#include "Stub/InstallMessage.h"
#include "Stub/InstallerCommandLine.h"
#include "Utils/Callback.h"

namespace stub {

enum InstallerStates : int32_t {
  isIdle = 0,
  isDownloading = 1,
  isStopRequested = 2,
  isStopped = 3,
  isInstalling = 4,
  isFinished = 5,
};

// How long Done waits for a worker that does not end on its own (a probe, a connection or a read that
// hangs until its time-outs; the wait for the full installer is ended at once).
inline constexpr uint32_t kInstallerDoneWaitMs = 5000;

struct InstallerPlatform {
  // Keeps the services below alive for as long as the engine; the process's engine outlives every
  // worker, so a worker never calls a service that has gone. Empty when the caller keeps them.
  std::shared_ptr<void> owner;
  platform::IHttpClient* http = nullptr;  // the HEAD probe
  platform::IDownloadTransport* transport = nullptr;
  platform::IFileSystem* files = nullptr;
  platform::ITrustVerifier* trust = nullptr;
  platform::IProcessLauncher* launcher = nullptr;
  platform::IWindowSender* windows = nullptr;
  platform::IClock* clock = nullptr;
  // Starts the worker; null for the system's threads.
  platform::IThreads* threads = nullptr;
  // Done's wait on the UI thread; without one it sleeps on the clock.
  platform::IUiWait* uiWait = nullptr;
  platform::IRandomSource* random = nullptr;  // the random half of the event name
  uint32_t attemptDelayMs = 60000;
  util::TCallback<void()> threadEnter;  // on the worker, before the first attempt (COM)
  util::TCallback<void()> threadLeave;  // on the worker, after the last
};

struct InstallerConfig {
  std::u16string setupTempFile;
  std::u16string downloadUrl;
  // The full installer's options, taken by Start on the calling (UI) thread, so that the worker never
  // reads what the UI thread may change (the language); the worker fills in the setup file, the
  // download time and the event name.
  util::TCallback<FullInstallerOptions()> options;
};

// Window messages the engine sends to the main window.
inline constexpr uint32_t kWmClose = 0x0010;
inline constexpr uint32_t kWmQueryEndSession = 0x0011;

class TInstallerEngine {
 public:
  using Handler = util::TCallback<void(const TWMInstallMessage&)>;

  TInstallerEngine(const InstallerPlatform& platform, InstallerConfig config);
  // Waits for a worker that is still running.
  ~TInstallerEngine();
  TInstallerEngine(const TInstallerEngine&) = delete;
  TInstallerEngine& operator=(const TInstallerEngine&) = delete;

  // Refused unless idle or stopped (and after Done); otherwise state 1 and a new worker. Clears
  // InstallerRunning first.
  bool Start();
  // Pause: only while downloading. A read that waits for data is ended (the connection's Abort).
  void Stop();
  // The end of the engine's use: a download pauses (its partial file stays for the next run), the
  // status handler is cleared, a stalled read and the wait for the full installer are ended, and the
  // worker is awaited for up to kInstallerDoneWaitMs while the UI thread answers what it sends. After
  // Done returns the worker calls nothing any more, unless it was still blocked when the time ran out.
  void Done();
  // A WM_COPYDATA's fields; true when it is the full installer's status report.
  bool WMCopyDataProc(uintptr_t dwData, uint32_t cbData, const void* lpData);

  // Blocks until no worker of this engine runs any more.
  void WaitForWorker() const;

  int32_t State() const { return state_.load(); }
  bool InstallerRunning() const { return running_.load(); }
  void ClearInstallerRunning() { running_ = false; }
  int32_t DownloadSeconds() const { return downloadSeconds_.load(); }
  std::u16string SetupTempFile() const;
  // Set before Start; called on the worker for the engine's own notifications and on the UI thread
  // for the full installer's reports.
  void SetOnInstallMessage(Handler handler);

 private:
  class AbortableWait;
  void Worker();
  void EndRun();
  bool Attempt();
  bool DownloadFile();
  bool PrepareFile(std::unique_ptr<platform::IAppendFile>& file, uint32_t& bytesDone);
  bool Launch(std::unique_ptr<platform::IHeldFile>& held);
  // A fresh named event for the full installer; eventName receives its name. Null when none is made.
  std::unique_ptr<platform::IInstallerEvent> CreateInstallerEvent(std::u16string& eventName);
  void Notify(const TWMInstallMessage& message);
  void Notify(TInstallActionType action, uint8_t percent);
  // A pause was asked for, or the engine is being shut down by Done: the run ends as if paused.
  bool StopPending() const { return state_.load() == isStopRequested || closing_.load(); }
  // Moves the state from one value to another only while it still has the first.
  bool Transition(int32_t from, int32_t to) { return state_.compare_exchange_strong(from, to); }
  void UiWait(uint32_t milliseconds);
  platform::IThreads& Threads() const { return platform_.threads ? *platform_.threads : platform::SystemThreads(); }

  InstallerPlatform platform_;
  InstallerConfig config_;
  std::atomic<int32_t> state_{isIdle};
  std::atomic<bool> running_{false};
  std::atomic<int32_t> downloadSeconds_{0};
  std::atomic<int> workers_{0};
  std::atomic<bool> closing_{false};  // set by Done, never cleared
  mutable platform::Lock lock_;  // the handler and the setup file name
  Handler onInstallMessage_;
  std::u16string setupTempFile_;
  FullInstallerOptions runOptions_;  // written by Start before the worker exists, read by the worker
  platform::Lock abortLock_;  // what Done calls to end the worker's current wait
  util::TCallback<void()> abortWait_;
  uint8_t lastPercent_ = 0;  // never reset: a resumed run reports only higher values
  platform::THttpHeadInfo headInfo_;
  std::unique_ptr<platform::IThread> thread_;
};

// The process's one engine, made by the application at start-up.
class Installer {
 public:
  static void Init(const InstallerPlatform& platform, InstallerConfig config);
  static bool Initialized();
  static TInstallerEngine& Engine();
};

}  // namespace stub
