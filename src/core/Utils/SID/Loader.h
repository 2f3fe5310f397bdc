#pragma once
// Campaign attribution at start-up: the SID from the stub's file name or from the vendor's
// user-data service, the campaign data of that SID, and the configuration values that follow.
// Runs once on the UI thread inside Globals::Init, before any window or worker exists.
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/HttpClient.h"
#include "Utils/SID/CampaignData.h"
#include "Utils/SID/ReplyParser.h"

namespace stub {

// Each attribution request may take this long to connect, to send and to wait for data. Start-up
// waits for them, so a dead or silent service must cost seconds, not WinINet's minutes: a silent
// service stalls one phase per request, so two failing requests hold start-up for about 4 s.
inline constexpr platform::HttpTimeouts kAttributionTimeouts{2000, 2000, 2000};
// A reply larger than this is not a campaign reply; reading stops there (and the request fails).
inline constexpr size_t kMaxAttributionReplyBytes = 256 * 1024;

class SIDLoader {
 public:
  // Fetches and reads the campaign data of one SID into CampaignData; false for an empty SID, a failed
  // request, an empty or unusable reply.
  static bool LoadBySID(platform::IHttpClient& http, const std::u16string& sid);
  // Asks the user-data service for the SID of this user, then LoadBySID with it.
  static bool LoadByIP(platform::IHttpClient& http);
};

// The SID after "_sid" (any case) in a file name without directory and extension, kept in its own
// case; only a SID of exactly 10 characters counts. The path may carry a directory.
std::u16string SidFromFileName(std::u16string_view modulePath);

// The request URLs behind the vendor's web service base.
std::u16string UserDataUrl();
std::u16string CampaignDataUrl(std::u16string_view sid);  // the SID percent-encoded as one path segment

// The attribution step of Globals::Init: loads CampaignData (the file name's SID first, the user's
// SID as the fallback) and sets CmdCampaing, AnalyticsClientId, BuildType, BuildTypeCode and
// UrlSubfolder from it.
void LoadAttribution(platform::IHttpClient& http, std::u16string_view modulePath);

}  // namespace stub
