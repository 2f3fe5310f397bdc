#pragma once
// Reading the JSON replies (UTF-8) of the vendor's user-data and SID services. A reply counts only
// when it is an object whose "success" is a JSON integer other than 0: true, "1" or 1.0 do not.
#include <optional>
#include <string>
#include <string_view>

#include "Utils/SID/CampaignData.h"

namespace stub {

// The campaign data of a SID service reply into `data` (whose Sid is already set), with the class,
// the installer arguments and Loaded. False, and `data` unchanged, unless the reply succeeded and
// has a "data" object.
bool ParseCampaignReply(std::string_view reply, TCampaignData& data);

// The "sid" of a successful user-data reply, as text; nothing when the reply did not succeed.
std::optional<std::u16string> ParseUserDataReply(std::string_view reply);

}  // namespace stub
