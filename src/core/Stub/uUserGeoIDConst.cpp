/*
 * Maps a geographic identifier and an optional language abbreviation to a table language by
 * scanning seven constant tables of pairs. Each table holds one result and the pairs that lead to
 * it. The first matching pair, in table order and then array order, decides the result.
 */
#include "Stub/uUserGeoIDConst.h"

#include <array>

#include "Project/System/Utils.h"

namespace stub {
namespace {

// One identifier may appear with several abbreviations, and the same identifier may appear in more
// than one table.
struct GeoPair {
  int32_t geoId;
  const char16_t* abbreviation;
};

// pairs points at one of the constexpr arrays below, and count is its length, which Table fills
// in.
struct GeoTable {
  const char16_t* result;
  const GeoPair* pairs;
  size_t count;
};

constexpr GeoPair kRus[] = {{203, u"RUS"}, {203, u"TTT"}, {203, u"SAH"}, {203, u"BAS"}, {241, u"UKR"}, {29, u"BEL"},
                            {137, u"KKZ"}, {152, u"ROD"}, {152, u"RUM"}, {7, u"HYE"},   {247, u"UZC"}, {247, u"UZB"},
                            {5, u"AZC"},   {5, u"AZE"},   {130, u"KYR"}, {228, u"TAJ"}, {238, u"TUK"}};
constexpr GeoPair kDeu[] = {{94, u"DEU"},  {94, u"DSB"},  {94, u"HSB"},  {14, u"DEA"}, {223, u"DES"},
                            {223, u"RMC"}, {145, u"DEC"}, {147, u"DEL"}, {147, u"LBX"}};
constexpr GeoPair kEsp[] = {{217, u"ESP"}, {217, u"ESN"}, {217, u"CAT"}, {217, u"VAL"}, {217, u"EUQ"}, {217, u"GLC"},
                            {11, u"ESS"},  {11, u"ESJ"},  {26, u"ESB"},  {26, u"QUB"},  {46, u"MPD"},  {46, u"ESL"},
                            {51, u"ESO"},  {54, u"ESC"},  {56, u"ESK"},  {65, u"ESD"},  {66, u"ESF"},  {66, u"QUE"},
                            {99, u"ESG"},  {99, u"QUT"},  {106, u"ESH"}, {166, u"ESM"}, {182, u"ESI"}, {192, u"ESA"},
                            {187, u"ESR"}, {187, u"QUP"}, {202, u"ESU"}, {185, u"ESZ"}, {185, u"GRN"}, {72, u"ESE"},
                            {246, u"ESY"}, {249, u"ESV"}};
constexpr GeoPair kFra[] = {{84, u"FRA"},  {84, u"BRE"},    {84, u"COS"},  {84, u"GSW"},  {84, u"OCI"},  {317, u"FRA"},
                            {318, u"FRA"}, {319, u"FRA"},   {31706, u"FRA"}, {43, u"FRD"}, {44, u"FRD"}, {119, u"FRI"},
                            {49, u"FRE"},  {103, u"FRH"},   {147, u"FRL"}, {159, u"FRO"}, {158, u"FRM"}, {157, u"FRF"},
                            {198, u"FRR"}, {210, u"FRN"},   {210, u"FUL"}, {210, u"WOL"}};
constexpr GeoPair kIta[] = {{118, u"ITA"}, {253, u"ITA"}, {214, u"ITA"}};
constexpr GeoPair kPtb[] = {{32, u"PTB"}};
constexpr GeoPair kJpn[] = {{122, u"JPN"}};

// The array is taken by reference so that N comes from its type and count cannot disagree with
// pairs.
template <size_t N>
constexpr GeoTable Table(const char16_t* result, const GeoPair (&pairs)[N]) {
  return {result, pairs, N};
}

// Order decides overlaps: identifier 147 is in both kDeu and kFra, so GeoLanguage(147, u"")
// returns DEU, while (147, u"FRL") returns FRA.
constexpr std::array<GeoTable, 7> kTables = {Table(u"RUS", kRus), Table(u"DEU", kDeu), Table(u"ESP", kEsp),
                                             Table(u"FRA", kFra), Table(u"ITA", kIta), Table(u"PTB", kPtb),
                                             Table(u"JPN", kJpn)};

}  // namespace

std::u16string GeoLanguage(int32_t geoId, std::u16string_view abbreviation) {
  for (const GeoTable& table : kTables) {
    for (size_t i = 0; i < table.count; ++i) {
      const GeoPair& pair = table.pairs[i];
      if (pair.geoId != geoId) continue;
      // For example, (84, u"bre") matches {84, u"BRE"} with case ignored and returns the table's
      // result, FRA.
      if (abbreviation.empty() || project::utils::SameTextAscii(pair.abbreviation, abbreviation)) return table.result;
    }
  }
  // No pair matched in any table.
  return {};
}

}  // namespace stub
