#include "Stub/uGoogleAnalitics.h"

#include <atomic>
#include <deque>

#include "Platform/Threads.h"
#include "Project/Localizer.h"
#include "Project/RegistryText.h"
#include "Stub/uGlobals.h"

namespace stub {
namespace {

enum WorkerStates : uint32_t { kRunning = 0, kStopNow = 1, kFinished = 2 };

constexpr uint32_t kIdleSleepMs = 100;
constexpr uint32_t kRetrySleepMs = 10;
constexpr uint32_t kDonePollMs = 5;
constexpr std::u16string_view kNilGuidText = u"{00000000-0000-0000-0000-000000000000}";
constexpr std::u16string_view kFormContentType = u"Content-Type: application/x-www-form-urlencoded\r\n";

struct AnalyticsState {
  AnalyticsPlatform platform;
  platform::Lock queueLock;
  std::deque<TGAItem> queue;
  std::atomic<uint32_t> workerState{kFinished};
  std::atomic<uint32_t> stopWhenIdle{0};
  bool sending = false;  // under queueLock: the worker holds an item taken from the queue
  std::unique_ptr<platform::IThread> worker;
  std::u16string clientId;
  std::u16string category;
  // The same two in the hits' code page, converted once.
  std::string clientIdAnsi;
  std::string categoryAnsi;
};

AnalyticsState& State() {
  static AnalyticsState state;
  return state;
}

std::u16string TrimBlanks(std::u16string text) {
  size_t begin = 0;
  while (begin < text.size() && text[begin] <= u' ') ++begin;
  size_t end = text.size();
  while (end > begin && text[end - 1] <= u' ') --end;
  return text.substr(begin, end - begin);
}

// The stored client id, or a new one that is stored for the next runs. Empty when none can be kept
// (the key is administrators' only; without it the hits go without a client id).
std::u16string StoredClientId(platform::IRegistry& registry, platform::IGuidSource& guids) {
  const std::u16string key(ANALYTICS_SETTINGS_KEY);
  const std::u16string name(ANALYTICS_CLIENT_ID_VALUE);
  const auto stored = project::ReadRegistryText(registry, platform::RegistryRoot::LocalMachine, key, name);
  std::u16string clientId = TrimBlanks(stored.value_or(std::u16string()));
  if (!clientId.empty()) return clientId;
  clientId = guids.NewGuidText();
  // The stored id names this machine for good: a failed GUID must not become everybody's id.
  if (clientId.empty() || clientId == kNilGuidText) return {};
  if (!registry.WriteValue(platform::RegistryRoot::LocalMachine, key, name, project::RegistryValueFromText(clientId)))
    return {};
  return clientId;
}

bool SendHit(const TGAItem& item) {
  if (!SendInfo) return false;
  AnalyticsState& s = State();
  platform::HttpRequestOptions request;
  request.verb = u"POST";
  request.url = Globals::AnalyticsCollectorUrl();
  request.headers = kFormContentType;
  const std::string body = HitBody(item, s.clientIdAnsi, s.categoryAnsi);
  request.body.assign(body.begin(), body.end());
  request.timeouts = kHitTimeouts;
  uint32_t status = 0;
  return s.platform.http->HttpRequest(request, [](const uint8_t*, size_t) { return true; }, status);
}

bool TakeFirst(TGAItem& item) {
  AnalyticsState& s = State();
  platform::LockGuard lock(s.queueLock);
  if (s.queue.empty()) return false;
  item = std::move(s.queue.front());
  s.queue.pop_front();
  s.sending = true;
  return true;
}

void SendingDone() {
  AnalyticsState& s = State();
  platform::LockGuard lock(s.queueLock);
  s.sending = false;
}

void WorkerLoop() {
  AnalyticsState& s = State();
  platform::IClock& clock = *s.platform.clock;
  for (;;) {
    clock.Sleep(kIdleSleepMs);
    if (s.workerState == kStopNow) break;
    TGAItem item;
    if (!TakeFirst(item)) {
      if (s.stopWhenIdle) break;
      continue;
    }
    // A failed hit is retried ahead of the queue until it goes through or the worker is stopped.
    while (!SendHit(item)) {
      clock.Sleep(kRetrySleepMs);
      if (s.workerState == kStopNow) break;
    }
    SendingDone();
  }
  s.workerState.exchange(kFinished);
}

}  // namespace

bool GoogleAnalitics::Init(const AnalyticsPlatform& platform, std::u16string_view stubFileName) {
  AnalyticsState& s = State();
  if (s.worker) Done();
  s.platform = platform;
  s.stopWhenIdle.exchange(0);
  {
    platform::LockGuard lock(s.queueLock);
    s.queue.clear();
  }

  s.clientId = StoredClientId(*platform.registry, *platform.guids);
  // The campaign's own client id ties this run to the visit that brought the user; the stored one
  // stays for other runs.
  if (!AnalyticsClientId.empty()) s.clientId = AnalyticsClientId;
  s.category = AnalyticsCategory(ProductVersion, CmdCampaing, project::TLocalizer::CurrentLanguage(), BuildType);
  s.clientIdAnsi = platform.codePage->FromUtf16(s.clientId);
  s.categoryAnsi = platform.codePage->FromUtf16(s.category);

  s.workerState.exchange(kRunning);
  platform::IThreads& threads = platform.threads ? *platform.threads : platform::SystemThreads();
  s.worker = threads.Start(WorkerLoop);
  if (!s.worker) {
    s.workerState.exchange(kFinished);
    return false;
  }
  EventAddStubName(stubFileName);
  return true;
}

void GoogleAnalitics::Done() {
  AnalyticsState& s = State();
  s.stopWhenIdle.exchange(1);
  if (s.worker) {
    platform::IClock& clock = *s.platform.clock;
    const uint32_t start = clock.TickCount();
    while (s.workerState != kFinished) {
      {
        platform::LockGuard lock(s.queueLock);
        // Drained means nothing queued and nothing being sent: the last hit keeps its retries.
        if (s.workerState == kRunning && ((s.queue.empty() && !s.sending) ||
                                          Globals::GetTickCountDiff(start, clock.TickCount()) > kAnalyticsDrainMs))
          s.workerState.exchange(kStopNow);
      }
      if (s.platform.uiWait)
        s.platform.uiWait->Wait(kDonePollMs);
      else
        clock.Sleep(kDonePollMs);
    }
    s.worker->Join();
    s.worker.reset();
  }
  platform::LockGuard lock(s.queueLock);
  s.queue.clear();
  s.sending = false;
  // Events after Done are dropped; the platform objects may be gone.
  s.platform = AnalyticsPlatform();
}

void GoogleAnalitics::AddEvent(std::u16string_view name, std::u16string_view trackingId, std::u16string_view label,
                               uint32_t value) {
  AnalyticsState& s = State();
  if (!s.platform.codePage) return;  // not started
  TGAItem item = MakeGAItem(*s.platform.codePage, name, trackingId, label, value);
  platform::LockGuard lock(s.queueLock);
  s.queue.push_back(std::move(item));
}

void GoogleAnalitics::AddEvent(std::u16string_view name, std::u16string_view label, uint32_t value) {
  AddEvent(name, ANALYTICS_TRACKING_ID, label, value);
}

void GoogleAnalitics::EventAddStubName(std::u16string_view stubName) { AddEvent(u"install_name", stubName, 0); }
void GoogleAnalitics::EventAddStartStub() { AddEvent(u"stub_start", u"", 0); }
void GoogleAnalitics::EventAddInstallStart() { AddEvent(u"install_start", u"", 0); }
void GoogleAnalitics::EventAddInstallFinish() { AddEvent(u"install_finish", u"", 0); }
void GoogleAnalitics::EventAddInstallCancel() { AddEvent(u"install_cancel", u"", 0); }
void GoogleAnalitics::EventAddInstallResume() { AddEvent(u"install_resume", u"", 0); }

const std::u16string& GoogleAnalitics::ClientId() { return State().clientId; }
const std::u16string& GoogleAnalitics::Category() { return State().category; }

}  // namespace stub
