#pragma once
// One analytics event and the Measurement Protocol hit that carries it to the collector.
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/AnsiCodePage.h"

namespace stub {

inline constexpr std::u16string_view ANALYTICS_TRACKING_ID = u"UA-10293847-5";
// Texts of an event are kept to this many bytes of the ANSI code page.
inline constexpr size_t kMaxEventTextBytes = 255;

// One queued event; texts are already in the system's ANSI code page.
struct TGAItem {
  std::string TrackingID;
  std::string EventName;
  std::string EventLabel;
  uint32_t EventValue = 0;
};

// The text in the ANSI code page, cut to its first 255 bytes without splitting a character.
std::string ToEventText(platform::IAnsiCodePage& codePage, std::u16string_view text);

TGAItem MakeGAItem(platform::IAnsiCodePage& codePage, std::u16string_view name, std::u16string_view trackingId,
                   std::u16string_view label, uint32_t value);

// "v=1&tid=..&cid=..&t=event&ec=..&ea=..&el=..&ev=.." with every value form-url-encoded, so that a
// label holding "&", "=" or "+" arrives exactly. clientId and category are in the ANSI code page.
std::string HitBody(const TGAItem& item, std::string_view clientId, std::string_view category);

// The event category: version, campaign, language (lower case) and build type joined with "-";
// an empty campaign or language is sent as "null". E.g. "1.2.3.4-src_adwords_x-enu-ppc".
std::u16string AnalyticsCategory(std::u16string_view productVersion, std::u16string_view campaign,
                                 std::u16string_view language, std::u16string_view buildType);

}  // namespace stub
