#pragma once
// Analytics events of the setup, sent to the collector by a worker thread so that the UI never
// waits on the network. Events are queued in order; a failed hit is retried ahead of the rest until
// it is sent or the worker stops. Done gives the queue up to 20 seconds to drain.
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/AnsiCodePage.h"
#include "Platform/Clock.h"
#include "Platform/GuidSource.h"
#include "Platform/HttpClient.h"
#include "Platform/Registry.h"
#include "Platform/Threads.h"
#include "Platform/UiWait.h"
#include "Stub/AnalyticsHit.h"

namespace stub {

// Where the client id is kept between runs (HKEY_LOCAL_MACHINE), value "ClientID" (REG_SZ).
inline constexpr std::u16string_view ANALYTICS_SETTINGS_KEY = u"Software\\Lumivane\\Google Analytics Package\\1.x\\Settings\\";
inline constexpr std::u16string_view ANALYTICS_CLIENT_ID_VALUE = u"ClientID";

// How long Done lets the worker drain the queue.
inline constexpr uint32_t kAnalyticsDrainMs = 20000;
// Each hit gets its own time-outs, so that one hanging send cannot hold Done far beyond its bound:
// a dead collector fails the connect, a silent one the receive, each after 4 s.
inline constexpr platform::HttpTimeouts kHitTimeouts{4000, 4000, 4000};

// What the analytics use of the platform; every pointer must outlive Done.
struct AnalyticsPlatform {
  platform::IHttpClient* http = nullptr;
  platform::IRegistry* registry = nullptr;
  platform::IGuidSource* guids = nullptr;
  platform::IAnsiCodePage* codePage = nullptr;
  platform::IClock* clock = nullptr;
  // Done's wait on the UI thread; without one it sleeps on the clock.
  platform::IUiWait* uiWait = nullptr;
  // Starts the worker; null for the system's threads.
  platform::IThreads* threads = nullptr;
};

class GoogleAnalitics {
 public:
  // After Globals::Init and the localizer: reads (or creates) the client id, composes the category,
  // starts the worker and queues "install_name" with the stub's file name. False when the worker
  // cannot be started (the process then ends with exit code 1).
  static bool Init(const AnalyticsPlatform& platform, std::u16string_view stubFileName);
  // Lets the worker drain the queue for up to kAnalyticsDrainMs (plus one send), stops it and
  // discards what is left. A hit being sent when the queue runs empty keeps its retries within that
  // time. Returns when the worker has ended.
  static void Done();

  static void AddEvent(std::u16string_view name, std::u16string_view trackingId, std::u16string_view label,
                       uint32_t value);
  static void AddEvent(std::u16string_view name, std::u16string_view label, uint32_t value);

  static void EventAddStubName(std::u16string_view stubName);
  static void EventAddStartStub();
  static void EventAddInstallStart();
  static void EventAddInstallFinish();
  static void EventAddInstallCancel();
  static void EventAddInstallResume();

  // The client id and category of this run (fixed by Init).
  static const std::u16string& ClientId();
  static const std::u16string& Category();
};

}  // namespace stub
