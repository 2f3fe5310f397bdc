#pragma once
// In-memory stand-ins for everything the installer engine touches: files, the download server, the
// signature check, the process start and the main window. Thread-safe: the engine's worker and the
// test's thread both use them.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/DownloadTransport.h"
#include "Platform/FileSystem.h"
#include "Platform/HttpClient.h"
#include "Platform/ProcessLauncher.h"
#include "Platform/RandomSource.h"
#include "Platform/WindowSender.h"
#include "Stub/DownloadRange.h"

namespace fakes {

// Every call into the engine's fakes is counted, so that a test can tell whether any came after a
// point (the end of Done).
inline std::atomic<int>& Calls() {
  static std::atomic<int> calls{0};
  return calls;
}
inline void Count() { ++Calls(); }

// A gate a fake can wait at until the test opens it.
class Gate {
 public:
  void Close() {
    std::lock_guard<std::mutex> guard(lock_);
    open_ = false;
  }
  void Open() {
    {
      std::lock_guard<std::mutex> guard(lock_);
      open_ = true;
    }
    changed_.notify_all();
  }
  void Pass() { Pass([] { return false; }); }
  // Passes when the gate opens or, earlier, once giveUp answers true (checked whenever Wake is called).
  // True when it passed through the open gate.
  bool Pass(const std::function<bool()>& giveUp) {
    std::unique_lock<std::mutex> guard(lock_);
    ++waiting_;
    changed_.notify_all();
    changed_.wait(guard, [&] { return open_ || giveUp(); });
    --waiting_;
    return open_;
  }
  void Wake() {
    std::lock_guard<std::mutex> guard(lock_);
    changed_.notify_all();
  }
  // Blocks until someone waits at the closed gate.
  void AwaitWaiter() {
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait(guard, [this] { return waiting_ > 0; });
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  bool open_ = true;
  int waiting_ = 0;
};

struct MemoryFile {
  std::string data;
  double time = 0;
  bool undeletable = false;
  int holders = 0;
};

class MemoryFileSystem : public platform::IFileSystem {
 public:
  std::mutex lock;
  std::map<std::u16string, MemoryFile> files;
  double now = 46000.5;  // the time a write gives a file that does not keep its time

  void Put(const std::u16string& path, std::string data, double time, bool undeletable = false) {
    std::lock_guard<std::mutex> guard(lock);
    files[path] = MemoryFile{std::move(data), time, undeletable, 0};
  }
  bool Has(const std::u16string& path) {
    std::lock_guard<std::mutex> guard(lock);
    return files.count(path) != 0;
  }
  std::string Data(const std::u16string& path) {
    std::lock_guard<std::mutex> guard(lock);
    return files.count(path) ? files[path].data : std::string("<none>");
  }
  bool Held(const std::u16string& path) {
    std::lock_guard<std::mutex> guard(lock);
    return files.count(path) && files[path].holders > 0;
  }

  // Folders: missing until made; a test may plant an unprotected one or one that cannot be removed.
  std::map<std::u16string, platform::FolderState> folders;
  std::vector<std::u16string> unremovableFolders;
  std::vector<std::string> folderCalls;  // "check <path>", "create <path>", "remove <path>", "open <path>"

  platform::FolderState CheckProtectedFolder(const std::u16string& path) override {
    std::lock_guard<std::mutex> guard(lock);
    folderCalls.push_back("check " + Narrow(path));
    const auto it = folders.find(path);
    return it == folders.end() ? platform::FolderState::Missing : it->second;
  }
  bool CreateProtectedFolder(const std::u16string& path) override {
    std::lock_guard<std::mutex> guard(lock);
    folderCalls.push_back("create " + Narrow(path));
    return folders.emplace(path, platform::FolderState::Protected).second;
  }
  bool RemoveFolder(const std::u16string& path) override {
    std::lock_guard<std::mutex> guard(lock);
    folderCalls.push_back("remove " + Narrow(path));
    if (std::find(unremovableFolders.begin(), unremovableFolders.end(), path) != unremovableFolders.end()) return false;
    folders.erase(path);
    for (auto it = files.begin(); it != files.end();)
      it = it->first.rfind(path + u"\\", 0) == 0 ? files.erase(it) : std::next(it);
    return true;
  }
  static std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

  bool Exists(const std::u16string& path) override {
    Count();
    return Has(path);
  }
  bool LastWriteTime(const std::u16string& path, double& time) override {
    Count();
    std::lock_guard<std::mutex> guard(lock);
    const auto it = files.find(path);
    if (it == files.end()) return false;
    time = it->second.time;
    return true;
  }
  bool Delete(const std::u16string& path) override {
    Count();
    std::lock_guard<std::mutex> guard(lock);
    const auto it = files.find(path);
    if (it == files.end() || it->second.undeletable || it->second.holders > 0) return false;
    files.erase(it);
    return true;
  }
  std::unique_ptr<platform::IAppendFile> OpenAppend(const std::u16string& path) override;
  std::unique_ptr<platform::IHeldFile> Hold(const std::u16string& path) override;
};

class MemoryAppendFile : public platform::IAppendFile {
 public:
  MemoryAppendFile(MemoryFileSystem& fs, std::u16string path) : fs_(fs), path_(std::move(path)) {}
  uint32_t Size() const override {
    Count();
    std::lock_guard<std::mutex> guard(fs_.lock);
    return static_cast<uint32_t>(fs_.files[path_].data.size());
  }
  bool Truncate() override {
    Count();
    std::lock_guard<std::mutex> guard(fs_.lock);
    fs_.files[path_].data.clear();
    return true;
  }
  bool Write(const uint8_t* data, uint32_t size, uint32_t& written) override {
    Count();
    std::lock_guard<std::mutex> guard(fs_.lock);
    auto& file = fs_.files[path_];
    file.data.append(reinterpret_cast<const char*>(data), size);
    // Like a real file system: a write moves the time to now, unless it is kept.
    file.time = keeping_ ? kept_ : fs_.now;
    written = size;
    return true;
  }
  void Flush() override { Count(); }
  void SetLastWriteTime(double time) override {
    Count();
    std::lock_guard<std::mutex> guard(fs_.lock);
    fs_.files[path_].time = time;
  }
  void KeepLastWriteTime(double time) override {
    SetLastWriteTime(time);
    kept_ = time;
    keeping_ = true;
  }

 private:
  double kept_ = 0;
  bool keeping_ = false;
  MemoryFileSystem& fs_;
  std::u16string path_;
};

class MemoryHeldFile : public platform::IHeldFile {
 public:
  MemoryHeldFile(MemoryFileSystem& fs, std::u16string path) : fs_(fs), path_(std::move(path)) {}
  ~MemoryHeldFile() override {
    std::lock_guard<std::mutex> guard(fs_.lock);
    --fs_.files[path_].holders;
  }
  std::string Data() {
    std::lock_guard<std::mutex> guard(fs_.lock);
    return fs_.files[path_].data;
  }

 private:
  MemoryFileSystem& fs_;
  std::u16string path_;
};

inline std::unique_ptr<platform::IAppendFile> MemoryFileSystem::OpenAppend(const std::u16string& path) {
  Count();
  {
    std::lock_guard<std::mutex> guard(lock);
    folderCalls.push_back("open " + Narrow(path));
    files[path];
  }
  return std::make_unique<MemoryAppendFile>(*this, path);
}

inline std::unique_ptr<platform::IHeldFile> MemoryFileSystem::Hold(const std::u16string& path) {
  Count();
  std::lock_guard<std::mutex> guard(lock);
  const auto it = files.find(path);
  if (it == files.end()) return nullptr;
  ++it->second.holders;
  return std::make_unique<MemoryHeldFile>(*this, path);
}

// The download server: one file with its Last-Modified, and the faults a test switches on.
class FakeDownloadServer : public platform::IHttpClient, public platform::IDownloadTransport {
 public:
  std::mutex lock;
  std::string content;
  double lastModified = 0;
  bool headFails = false;
  bool ignoreRange = false;
  int cutsLeft = 0;        // this many GETs end after cutAfter bytes
  uint32_t cutAfter = 0;
  uint32_t status = 0;     // a status to answer instead of the right one; 0 for none
  // The next GET sends this Content-Range instead of the right one ("-": none).
  std::string contentRange;
  // Set: the file changes to this copy right after the next probe.
  std::string changedContent;
  double changedLastModified = 0;
  std::vector<uint32_t> gets;  // the range start of every GET
  std::vector<std::string> ifRanges;  // the If-Range of every GET
  int heads = 0;
  Gate headGate;
  // The first GET waits here once it has handed out pauseAfter bytes.
  Gate readGate;
  size_t pauseAfter = std::string::npos;
  // Reads stall once this many bytes of a GET have been read, until stallGate opens or the read is
  // aborted (then it fails).
  size_t stallAfter = std::string::npos;
  Gate stallGate;
  std::function<void()> onHead;  // called in every probe, before it answers

  bool HttpRequest(const platform::HttpRequestOptions&, const platform::HttpBodySink&, uint32_t&) override {
    Count();
    return false;
  }
  bool HttpHeadInfo(const std::u16string&, platform::THttpHeadInfo& info, const platform::HttpTimeouts&) override {
    Count();
    headGate.Pass();
    if (onHead) onHead();
    std::lock_guard<std::mutex> guard(lock);
    ++heads;
    info = platform::THttpHeadInfo();
    if (headFails) return false;
    info.StatusCode = 200;
    info.LastModified = lastModified;
    info.ContentLength = static_cast<int64_t>(content.size());
    info.Valid = true;
    if (!changedContent.empty()) {
      content = std::move(changedContent);
      changedContent.clear();
      lastModified = changedLastModified;
    }
    return true;
  }

  class Connection : public platform::IDownloadConnection {
   public:
    uint32_t status = 200;
    std::string body;
    std::string contentRange;  // empty for none
    size_t position = 0;
    size_t failAt = std::string::npos;
    size_t pauseAt = std::string::npos;
    Gate* pauseGate = nullptr;
    // Like a network, a read hands out at most what has arrived: here a fixed 512 bytes.
    size_t arrivedPerRead = 512;
    size_t stallAfter = std::string::npos;
    Gate* readGate = nullptr;
    std::atomic<bool> aborted{false};
    uint32_t Status() const override {
      Count();
      return status;
    }
    bool ContentLength(uint32_t& length) const override {
      Count();
      length = static_cast<uint32_t>(body.size());
      return true;
    }
    bool ContentRange(std::string& value) const override {
      value = contentRange;
      return !contentRange.empty();
    }
    bool Read(uint8_t* buffer, uint32_t size, uint32_t& read) override {
      Count();
      if (position >= pauseAt) {
        pauseAt = std::string::npos;
        pauseGate->Pass();
      }
      if (position >= stallAfter && !readGate->Pass([this] { return aborted.load(); })) return false;
      if (aborted || position >= failAt) return false;
      read = static_cast<uint32_t>(
          std::min<size_t>({size, arrivedPerRead, body.size() - position, failAt - position, pauseAt - position}));
      std::copy(body.begin() + static_cast<std::ptrdiff_t>(position),
                body.begin() + static_cast<std::ptrdiff_t>(position + read), buffer);
      position += read;
      return true;
    }
    void Abort() override {
      Count();
      aborted = true;
      readGate->Wake();
    }
  };

  std::unique_ptr<platform::IDownloadConnection> Open(const std::u16string&, uint32_t from,
                                                      const std::string& ifRange) override {
    Count();
    std::lock_guard<std::mutex> guard(lock);
    gets.push_back(from);
    ifRanges.push_back(ifRange);
    auto connection = std::make_unique<Connection>();
    connection->stallAfter = stallAfter;
    connection->readGate = &stallGate;
    const bool sameCopy = ifRange.empty() || ifRange == stub::FormatHttpDate(lastModified);
    const std::string size = std::to_string(content.size());
    if (from > 0 && !ignoreRange && sameCopy) {
      if (from >= content.size()) {
        connection->status = 416;
        connection->contentRange = "bytes */" + size;
      } else {
        connection->status = 206;
        connection->body = content.substr(from);
        connection->contentRange =
            "bytes " + std::to_string(from) + "-" + std::to_string(content.size() - 1) + "/" + size;
      }
    } else {
      connection->body = content;
    }
    if (status != 0) connection->status = status;
    if (!contentRange.empty()) connection->contentRange = contentRange == "-" ? std::string() : contentRange;
    contentRange.clear();
    if (cutsLeft > 0) {
      --cutsLeft;
      connection->failAt = cutAfter;
    }
    if (pauseAfter != std::string::npos) {
      connection->pauseAt = pauseAfter;
      connection->pauseGate = &readGate;
      pauseAfter = std::string::npos;
    }
    return connection;
  }
};

// Accepts the held file unless told otherwise; records what it was shown.
class FakeTrust : public platform::ITrustVerifier {
 public:
  std::mutex lock;
  bool accept = true;
  std::vector<std::string> checked;
  std::function<void()> onCheck;  // called in every check, before it answers
  bool Check(platform::IHeldFile& file) override {
    Count();
    if (onCheck) onCheck();
    std::lock_guard<std::mutex> guard(lock);
    checked.push_back(static_cast<MemoryHeldFile&>(file).Data());
    return accept;
  }
};

class FakeLauncher : public platform::IProcessLauncher {
 public:
  std::mutex lock;
  bool fail = false;
  std::vector<std::u16string> commandLines;
  std::vector<std::u16string> eventNames;  // of the events the launches got
  std::vector<std::u16string> takenNames;   // objects of these names exist already
  bool everyNameTaken = false;
  std::vector<std::u16string> triedNames;   // every event name asked for
  std::vector<bool> heldAtLaunch;
  MemoryFileSystem* files = nullptr;
  std::u16string setupFile;
  Gate running;  // the full installer runs until this opens
  std::function<void()> onLaunch;  // called in every launch, before the process starts

  class Event : public platform::IInstallerEvent {
   public:
    explicit Event(std::u16string name) : name(std::move(name)) {}
    std::u16string name;
  };

  class Process : public platform::ILaunchedProcess {
   public:
    explicit Process(Gate& gate) : gate_(gate) {}
    bool Wait() override {
      Count();
      return gate_.Pass([this] { return cancelled_.load(); }) && !cancelled_.load();
    }
    void Cancel() override {
      Count();
      cancelled_ = true;
      gate_.Wake();
    }

   private:
    Gate& gate_;
    std::atomic<bool> cancelled_{false};
  };

  std::unique_ptr<platform::IInstallerEvent> CreateInstallerEvent(const std::u16string& eventName) override {
    std::lock_guard<std::mutex> guard(lock);
    triedNames.push_back(eventName);
    if (everyNameTaken || std::find(takenNames.begin(), takenNames.end(), eventName) != takenNames.end()) return nullptr;
    return std::make_unique<Event>(eventName);
  }

  std::unique_ptr<platform::ILaunchedProcess> Launch(const std::u16string& commandLine,
                                                     std::unique_ptr<platform::IInstallerEvent> event) override {
    Count();
    if (onLaunch) onLaunch();
    const bool held = files && files->Held(setupFile);
    std::lock_guard<std::mutex> guard(lock);
    commandLines.push_back(commandLine);
    eventNames.push_back(event ? static_cast<Event&>(*event).name : std::u16string());
    heldAtLaunch.push_back(held);
    if (fail) return nullptr;
    return std::make_unique<Process>(running);
  }
};

// The system's random source, scripted: hands out the queued values, then counts on from `next`.
class ScriptedRandom : public platform::IRandomSource {
 public:
  std::mutex lock;
  std::deque<uint32_t> values;
  uint32_t next = 0x1234567;
  bool fail = false;
  std::optional<uint32_t> NextUint32() override {
    std::lock_guard<std::mutex> guard(lock);
    if (fail) return std::nullopt;
    if (values.empty()) return next++;
    const uint32_t value = values.front();
    values.pop_front();
    return value;
  }
};

struct SentMessage {
  bool posted;
  uintptr_t window;
  uint32_t message;
  uintptr_t wParam;
};

class RecordingWindows : public platform::IWindowSender {
 public:
  std::mutex lock;
  std::vector<SentMessage> messages;
  std::function<void(const SentMessage&)> onMessage;  // called with every message, after it is recorded
  bool Post(uintptr_t window, uint32_t message, uintptr_t wParam, intptr_t) override {
    Count();
    Record({true, window, message, wParam});
    return true;
  }
  intptr_t Send(uintptr_t window, uint32_t message, uintptr_t wParam, intptr_t) override {
    Count();
    Record({false, window, message, wParam});
    return 0;
  }
  void Record(const SentMessage& message) {
    {
      std::lock_guard<std::mutex> guard(lock);
      messages.push_back(message);
    }
    if (onMessage) onMessage(message);
  }
  std::vector<SentMessage> All() {
    std::lock_guard<std::mutex> guard(lock);
    return messages;
  }
};

}  // namespace fakes
