#include "Stub/uInstaller.h"

#include <cmath>
#include <vector>

#include "Stub/DownloadRange.h"
#include "Stub/ReadPace.h"
#include "Stub/uGlobals.h"

namespace stub {
namespace {

constexpr int kAttempts = 5;
// Up to this much is read and written per call: on a fast link large pieces keep the per-call cost of
// the network and the file out of the download time. The transport paces its reads to the link, so on
// a slow one a read still returns about as soon as some data is there and a pause takes effect
// promptly.
constexpr uint32_t kReadSize = kDownloadPieceSize;
constexpr uint32_t kWaitStepMs = 100;
constexpr uint32_t kDonePollMs = 10;
// The random half of the event name is below 0xFFFFFF; a few names are tried when one is taken.
constexpr uint32_t kEventNameRandomRange = 0xFFFFFF;
constexpr int kEventNameAttempts = 8;

// Whole seconds, ties to even (the default rounding mode).
int32_t RoundedSeconds(uint32_t milliseconds) { return static_cast<int32_t>(std::nearbyint(milliseconds / 1000.0)); }

// A server sends Last-Modified in whole seconds; the file keeps the time it was given. Comparing whole
// seconds lets any unchanged file resume and still catches every change of the server's copy.
bool SameSecond(double a, double b) { return std::llround(a * 86400.0) == std::llround(b * 86400.0); }

constexpr uint32_t kFolderNames = 10;

std::u16string DecimalText(uint32_t value) {
  const std::string number = std::to_string(value);
  return std::u16string(number.begin(), number.end());
}

// The download folder at this path or, when that cannot be made protected, at the first of
// "<path>(1)", "<path>(2)", ... that can. Empty when none can.
std::u16string ProtectedFolder(platform::IFileSystem& files, const std::u16string& path) {
  for (uint32_t i = 0; i < kFolderNames; ++i) {
    const std::u16string candidate = i == 0 ? path : path + u"(" + DecimalText(i) + u")";
    platform::FolderState state = files.CheckProtectedFolder(candidate);
    if (state == platform::FolderState::Unprotected) {
      // Whatever is in there may have been put there by anyone: none of it is used.
      if (!files.RemoveFolder(candidate)) continue;
      state = platform::FolderState::Missing;
    }
    if (state == platform::FolderState::Missing) {
      if (!files.CreateProtectedFolder(candidate)) continue;
      // Checked again: something else may have been put in its place in the meantime.
      state = files.CheckProtectedFolder(candidate);
    }
    if (state == platform::FolderState::Protected) return candidate;
  }
  return {};
}

std::u16string FreshName(platform::IFileSystem& files, const std::u16string& path) {
  const auto slash = path.find_last_of(u"\\/");
  const std::u16string directory = slash == std::u16string::npos ? std::u16string() : path.substr(0, slash + 1);
  const std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
  for (uint32_t i = 1;; ++i) {
    std::u16string candidate = directory + u"(" + DecimalText(i) + u")" + name;
    if (!files.Exists(candidate)) return candidate;
  }
}

}  // namespace

TInstallerEngine::TInstallerEngine(const InstallerPlatform& platform, InstallerConfig config)
    : platform_(platform), config_(std::move(config)), setupTempFile_(config_.setupTempFile) {}

TInstallerEngine::~TInstallerEngine() {
  Done();
  WaitForWorker();
}

// Registers what the worker is about to wait on, so that Done can end the wait; when Done has already
// begun, the wait is ended at once.
class TInstallerEngine::AbortableWait {
 public:
  AbortableWait(TInstallerEngine& engine, util::TCallback<void()> abort) : engine_(engine) {
    platform::LockGuard guard(engine_.abortLock_);
    engine_.abortWait_ = std::move(abort);
    if (engine_.closing_.load()) engine_.abortWait_();
  }
  ~AbortableWait() {
    platform::LockGuard guard(engine_.abortLock_);
    engine_.abortWait_ = nullptr;
  }
  AbortableWait(const AbortableWait&) = delete;
  AbortableWait& operator=(const AbortableWait&) = delete;

 private:
  TInstallerEngine& engine_;
};

void TInstallerEngine::WaitForWorker() const {
  while (workers_.load() != 0) Threads().Sleep(1);
}

std::u16string TInstallerEngine::SetupTempFile() const {
  platform::LockGuard guard(lock_);
  return setupTempFile_;
}

void TInstallerEngine::SetOnInstallMessage(Handler handler) {
  platform::LockGuard guard(lock_);
  onInstallMessage_ = std::move(handler);
}

bool TInstallerEngine::Start() {
  running_ = false;
  if (closing_.load()) return false;
  int32_t expected = state_.load();
  if (expected != isIdle && expected != isStopped) return false;
  if (!state_.compare_exchange_strong(expected, isDownloading)) return false;
  // A previous worker has set state 3 as its last change; it may still be delivering its final
  // messages to the UI thread (which this thread must not wait for), so it is let go. Done still
  // waits for it through the count of running workers.
  if (thread_ && workers_.load() == 0) thread_->Join();
  thread_.reset();
  // The options of this run, taken here on the UI thread: the language may change under the worker.
  runOptions_ = config_.options ? config_.options() : FullInstallerOptions();
  ++workers_;
  thread_ = Threads().Start([this] { Worker(); });
  if (thread_) return true;
  --workers_;
  state_.exchange(expected);
  return false;
}

void TInstallerEngine::Stop() {
  if (!Transition(isDownloading, isStopRequested)) return;
  // A read waiting for data ends now rather than when its data arrives; the partial file keeps what
  // was written. While downloading, the only wait registered is the download's.
  platform::LockGuard guard(abortLock_);
  if (abortWait_) abortWait_();
}

void TInstallerEngine::Done() {
  closing_ = true;
  // A download pauses as by Stop and keeps its partial file; in any later state the worker sees
  // closing_ wherever it would see a pause.
  Stop();
  // The handler's page is freed after Done; a call already under way ends before the worker does.
  SetOnInstallMessage(nullptr);
  {
    platform::LockGuard guard(abortLock_);
    if (abortWait_) abortWait_();
  }
  const uint32_t start = platform_.clock->TickCount();
  while (workers_.load() != 0 &&
         Globals::GetTickCountDiff(start, platform_.clock->TickCount()) < kInstallerDoneWaitMs)
    UiWait(kDonePollMs);
  if (!thread_) return;
  // One still blocked is let run on: it finds closing_ set and stops as soon as its call returns.
  if (workers_.load() == 0) thread_->Join();
  thread_.reset();
}

void TInstallerEngine::UiWait(uint32_t milliseconds) {
  if (platform_.uiWait)
    platform_.uiWait->Wait(milliseconds);
  else
    platform_.clock->Sleep(milliseconds);
}

bool TInstallerEngine::WMCopyDataProc(uintptr_t dwData, uint32_t cbData, const void* lpData) {
  if (!IsInstallStatusReport(dwData, cbData, lpData)) return false;
  TWMInstallMessage message;
  if (ParseInstallStatus(static_cast<const uint8_t*>(lpData), cbData, message)) Notify(message);
  return true;
}

void TInstallerEngine::Notify(const TWMInstallMessage& message) {
  Handler handler;
  {
    platform::LockGuard guard(lock_);
    handler = onInstallMessage_;
  }
  // A silent run has no handler and posts nothing.
  if (!handler) return;
  handler(message);
  platform_.windows->Post(MainWindowHandle.load(), CM_INSTALLMESSAGE, InstallMessageWParam(message), 0);
}

void TInstallerEngine::Notify(TInstallActionType action, uint8_t percent) {
  TWMInstallMessage message;
  message.Action = action;
  message.Percent = percent;
  Notify(message);
}

void TInstallerEngine::Worker() {
  if (platform_.threadEnter) platform_.threadEnter();
  for (int attempt = 0;;) {
    if (StopPending()) break;
    if (Attempt()) break;
    if (++attempt >= kAttempts) break;
    const uint32_t start = platform_.clock->TickCount();
    while (Globals::GetTickCountDiff(start, platform_.clock->TickCount()) < platform_.attemptDelayMs && !StopPending())
      platform_.clock->Sleep(kWaitStepMs);
  }
  if (platform_.threadLeave) platform_.threadLeave();
  EndRun();
  --workers_;
}

void TInstallerEngine::EndRun() {
  // The platform pointers stay valid for the engine's life, which outlasts this worker; after the
  // state's last change only the window sender is used.
  platform::IWindowSender* const windows = platform_.windows;
  for (;;) {
    int32_t state = state_.load();
    if (state == isFinished) {
      // Shut down by Done: the main window is closing already.
      if (!closing_.load()) windows->Send(MainWindowHandle.load(), kWmClose, 0, 0);
      return;
    }
    // A pause that lands between the read and the change makes the change fail and is seen next time.
    if (!Transition(state, isStopped)) continue;
    // Paused, or shut down by Done: nothing is sent; a later Start resumes.
    if (state == isStopRequested || closing_.load()) return;
    // The attempts gave up: no close question any more, then close the setup.
    windows->Send(MainWindowHandle.load(), kWmQueryEndSession, 0, 0);
    windows->Send(MainWindowHandle.load(), kWmClose, 0, 0);
    return;
  }
}

bool TInstallerEngine::Attempt() {
  Notify(iatPrepareDownload, 0);
  std::unique_ptr<platform::IHeldFile> held;
  const bool ok = [&] {
    if (!platform_.http->HttpHeadInfo(config_.downloadUrl, headInfo_, platform::HttpTimeouts())) return false;
    // A later attempt comes back from a failed launch (4); a pause asked for meanwhile stays in force.
    Transition(isInstalling, isDownloading);
    const uint32_t start = platform_.clock->TickCount();
    if (!DownloadFile()) return false;
    downloadSeconds_ = RoundedSeconds(Globals::GetTickCountDiff(start, platform_.clock->TickCount()));
    if (StopPending()) return false;
    // Held from the start of the check until the process has started: what is checked is what runs.
    held = platform_.files->Hold(SetupTempFile());
    if (!held || !platform_.trust->Check(*held) || closing_.load()) return false;
    // Fails when a pause arrived during the check: the pause wins, nothing is started.
    if (!Transition(isDownloading, isInstalling)) return false;
    return Launch(held) && state_.load() == isFinished;
  }();
  held.reset();
  // A paused or shut-down download keeps its partial file for the next run. A finished installation
  // no longer needs its file, even when Done has begun on the close that the launch posted.
  if (ok || !StopPending()) platform_.files->Delete(SetupTempFile());
  return ok;
}

bool TInstallerEngine::PrepareFile(std::unique_ptr<platform::IAppendFile>& file, uint32_t& bytesDone) {
  platform::IFileSystem& files = *platform_.files;
  std::u16string path = SetupTempFile();
  // The file lives in a folder of its own that only administrators can write: the elevated full
  // installer runs from there and loads libraries from beside itself.
  const auto slash = path.find_last_of(u"\\/");
  if (slash != std::u16string::npos && slash > 0) {
    const std::u16string folder = path.substr(0, slash);
    const std::u16string used = ProtectedFolder(files, folder);
    if (used.empty()) return false;
    if (used != folder) {
      path = used + path.substr(slash);
      platform::LockGuard guard(lock_);
      setupTempFile_ = path;
    }
  }
  double fileTime = 0;
  if (files.Exists(path) && (!files.LastWriteTime(path, fileTime) || !SameSecond(fileTime, headInfo_.LastModified))) {
    if (!files.Delete(path)) {
      path = FreshName(files, path);
      platform::LockGuard guard(lock_);
      setupTempFile_ = path;
    }
  }
  file = files.OpenAppend(path);
  if (!file) return false;
  // The file carries the server's time from its first byte on, so a partial file left by a run that
  // was paused, killed or cut off by a power failure is still seen as that copy and resumed.
  if (headInfo_.Valid && headInfo_.LastModified != 0) file->KeepLastWriteTime(headInfo_.LastModified);
  bytesDone = file->Size();
  return true;
}

bool TInstallerEngine::DownloadFile() {
  Notify(iatPrepareDownload, 0);
  TWMInstallMessage record;
  record.Action = iatPrepareDownload;
  std::unique_ptr<platform::IAppendFile> file;
  uint32_t bytesDone = 0;
  uint32_t totalSize = 0;
  bool success = false;
  [&] {
    if (!PrepareFile(file, bytesDone) || StopPending()) return;
    // If-Range: a server whose copy changed since the probe sends all of it (200) rather than
    // splicing the rest of another copy onto this file.
    const std::string ifRange = headInfo_.Valid ? FormatHttpDate(headInfo_.LastModified) : std::string();
    auto connection = platform_.transport->Open(config_.downloadUrl, bytesDone, ifRange);
    if (!connection) return;
    platform::IDownloadConnection* const reading = connection.get();
    const AbortableWait abortable(*this, [reading] { reading->Abort(); });
    const uint32_t status = connection->Status();
    if (status != 200 && status != 203 && status != 206 && status != 416) return;
    uint32_t length = 0;
    if (!connection->ContentLength(length)) return;
    // A ranged answer must be the rest of the file from exactly this offset. Anything else fails the
    // attempt, and a failed attempt deletes the file, so the next one starts from 0.
    std::string rangeHeader;
    ContentRange range;
    const bool hasRange = connection->ContentRange(rangeHeader) && ParseContentRange(rangeHeader, range);
    if (status == 206 && (!hasRange || !IsRestOfFileFrom(range, bytesDone, length))) return;
    // "Not satisfiable" means complete only when the server's size is the file's.
    if (status == 416 && hasRange && range.totalKnown && range.total != bytesDone) return;
    if (status == 416) {
      totalSize = bytesDone;
    } else if (status != 206 && bytesDone > 0) {
      // The server ignored the range and sends the whole file: start the file again.
      if (!file->Truncate()) return;
      bytesDone = 0;
      totalSize = length;
    } else {
      totalSize = length + bytesDone;
    }
    if (StopPending()) return;

    record.Action = iatDownloading;
    record.Percent = lastPercent_;
    std::vector<uint8_t> buffer(kReadSize);
    while (bytesDone < totalSize) {
      uint32_t read = 0;
      if (!connection->Read(buffer.data(), kReadSize, read) || read == 0) break;
      uint32_t written = 0;
      const bool wrote = file->Write(buffer.data(), read, written);
      bytesDone += written;
      if (!wrote) break;
      const auto percent = static_cast<uint8_t>(std::nearbyint(static_cast<double>(bytesDone) / totalSize * 100.0));
      if (percent > lastPercent_) {
        lastPercent_ = percent;
        record.Percent = percent;
        Notify(record);
      }
      if (StopPending()) break;
    }
    success = bytesDone == totalSize;
  }();

  if (file) {
    file->Flush();
    if (headInfo_.Valid && headInfo_.LastModified != 0) file->SetLastWriteTime(headInfo_.LastModified);
    file.reset();
  }
  const int32_t state = state_.load();
  if (state != isStopRequested && success) {
    Notify(iatDoneDownload, 100);
  } else if (state == isStopRequested || state == isStopped) {
    Notify(record);
  }
  return success;
}

std::unique_ptr<platform::IInstallerEvent> TInstallerEngine::CreateInstallerEvent(std::u16string& eventName) {
  // The name's random half comes from the system's source, so that no other process can guess it and
  // make the event first; a name whose object exists all the same is not used.
  const uint32_t tick = platform_.clock->TickCount();
  for (int attempt = 0; attempt < kEventNameAttempts; ++attempt) {
    const auto random = platform_.random ? platform_.random->NextUint32() : std::nullopt;
    if (!random) return nullptr;
    eventName = MakeInstallerEventName(tick, *random % kEventNameRandomRange);
    if (auto event = platform_.launcher->CreateInstallerEvent(eventName)) return event;
  }
  return nullptr;
}

bool TInstallerEngine::Launch(std::unique_ptr<platform::IHeldFile>& held) {
  const std::u16string setupFile = SetupTempFile();
  if (!platform_.files->Exists(setupFile)) return false;
  Notify(iatPrepareInstall, 0);
  running_ = true;

  FullInstallerOptions options = runOptions_;
  options.setupFile = setupFile;
  options.downloadSeconds = downloadSeconds_.load();
  auto event = closing_.load() ? nullptr : CreateInstallerEvent(options.eventName);
  auto process = event ? platform_.launcher->Launch(BuildFullInstallerCommandLine(options), std::move(event)) : nullptr;
  const bool launched = process != nullptr;
  held.reset();
  if (launched) {
    platform::ILaunchedProcess* const waiting = process.get();
    bool ended = false;
    {
      // Done ends this wait: the full installer goes on by itself, the stub no longer waits for it.
      const AbortableWait abortable(*this, [waiting] { waiting->Cancel(); });
      ended = waiting->Wait();
    }
    process.reset();
    // A pause cannot reach state 4, so only the end of the process decides.
    if (ended) Transition(isInstalling, isFinished);
  }
  // The final state is set first, so that the main window reports the right outcome.
  if (!closing_.load()) platform_.windows->Post(MainWindowHandle.load(), kWmClose, 0, 0);
  return launched;
}

namespace {
std::unique_ptr<TInstallerEngine>* engineSlot() {
  // Deliberately never destroyed: a worker may still wait for the full installer when the process ends.
  static auto* slot = new std::unique_ptr<TInstallerEngine>();
  return slot;
}
}  // namespace

void Installer::Init(const InstallerPlatform& platform, InstallerConfig config) {
  *engineSlot() = std::make_unique<TInstallerEngine>(platform, std::move(config));
}

bool Installer::Initialized() { return *engineSlot() != nullptr; }

TInstallerEngine& Installer::Engine() { return **engineSlot(); }

}  // namespace stub
