#pragma once
// Which table language a user's geographic location (Windows GEOID of the nation) suggests.
#include <cstdint>
#include <string>
#include <string_view>

namespace stub {

// Searches the geographic tables in their fixed order (RUS, DEU, ESP, FRA, ITA, PTB, JPN). With a
// language abbreviation a pair matches when both the identifier and the abbreviation (ASCII case
// ignored) match; without one (empty), when the identifier alone matches. Empty when nothing matches.
std::u16string GeoLanguage(int32_t geoId, std::u16string_view abbreviation);

}  // namespace stub
