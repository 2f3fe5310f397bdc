#pragma once
// Campaign attribution at start-up: the SID from the stub's file name or from the vendor's
// user-data service, the campaign data of that SID, and the configuration values that follow.
// Runs once on the UI thread inside Globals::Init, before any window or worker exists.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/HttpClient.h"
#include "Platform/SystemEnvironment.h"
#include "Utils/SID/CampaignData.h"
#include "Utils/SID/ReplyParser.h"

namespace stub {

// All attribution requests of a start-up share one budget: start-up waits for them, so a dead or
// silent service must cost at most this long in all, not WinINet's minutes nor a budget per request.
inline constexpr uint32_t kAttributionBudgetMs = 2000;
// A reply larger than this is not a campaign reply; reading stops there (and the request fails).
inline constexpr size_t kMaxAttributionReplyBytes = 256 * 1024;

// What is left of kAttributionBudgetMs since it was made, measured with the system's tick count.
class TAttributionDeadline {
 public:
  explicit TAttributionDeadline(platform::ISystemEnvironment& env);
  // The time-outs of the next request: the whole request, and so each phase of it, may take what is
  // left of the budget. Nothing once the budget is spent (the request is then not sent). All requests
  // together thus end within the budget plus the platform's granularity in ending a wait.
  std::optional<platform::HttpTimeouts> NextTimeouts() const;

 private:
  platform::ISystemEnvironment& env_;
  uint32_t start_;
};

class SIDLoader {
 public:
  // Fetches and reads the campaign data of one SID into CampaignData; false for an empty SID, a failed
  // request, an empty or unusable reply, or a spent deadline.
  static bool LoadBySID(platform::IHttpClient& http, const TAttributionDeadline& deadline, const std::u16string& sid);
  // Asks the user-data service for the SID of this user, then LoadBySID with it.
  static bool LoadByIP(platform::IHttpClient& http, const TAttributionDeadline& deadline);
};

// The SID after "_sid" (any case) in a file name without directory and extension, kept in its own
// case; only a SID of exactly 10 characters counts. The path may carry a directory.
std::u16string SidFromFileName(std::u16string_view modulePath);

// The request URLs behind the vendor's web service base.
std::u16string UserDataUrl();
std::u16string CampaignDataUrl(std::u16string_view sid);  // the SID percent-encoded as one path segment

// The attribution step of Globals::Init: loads CampaignData (the SID in the stub's file name first,
// the user's SID as the fallback, all within one kAttributionBudgetMs) and sets CmdCampaing,
// AnalyticsClientId, BuildType, BuildTypeCode and UrlSubfolder from it.
void LoadAttribution(platform::IHttpClient& http, platform::ISystemEnvironment& env);

}  // namespace stub
