#include "Stub/DownloadRange.h"

#include <cmath>

namespace stub {
namespace {

constexpr double kUnixEpochDays = 25569.0;  // 1 January 1970 as days since 30 December 1899
constexpr int64_t kLastSecond = 253402300799;  // 9999-12-31 23:59:59 UTC

void SkipBlanks(std::string_view& text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
}

// Decimal digits only, no sign, no overflow.
bool ReadNumber(std::string_view& text, uint64_t& value) {
  SkipBlanks(text);
  size_t digits = 0;
  value = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    const uint64_t digit = static_cast<uint64_t>(text[digits] - '0');
    if (value > (UINT64_MAX - digit) / 10) return false;
    value = value * 10 + digit;
    ++digits;
  }
  text.remove_prefix(digits);
  SkipBlanks(text);
  return digits > 0;
}

bool Take(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// Proleptic Gregorian calendar date of a count of days since 1 January 1970.
void CivilFromDays(int64_t days, int64_t& year, unsigned& month, unsigned& day) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  year = static_cast<int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
}

// The value's last `digits` decimal digits, zero-padded; written by hand so that the stub links no
// printf family.
void AppendDigits(std::string& text, int64_t value, int digits) {
  char buffer[8];
  for (int i = digits - 1; i >= 0; --i) {
    buffer[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  text.append(buffer, static_cast<size_t>(digits));
}

}  // namespace

bool ParseContentRange(std::string_view text, ContentRange& range) {
  range = ContentRange();
  SkipBlanks(text);
  constexpr std::string_view kUnit = "bytes";
  if (text.size() <= kUnit.size() || text.substr(0, kUnit.size()) != kUnit) return false;
  text.remove_prefix(kUnit.size());
  if (text.front() != ' ' && text.front() != '\t') return false;
  SkipBlanks(text);
  if (Take(text, '*')) {
    SkipBlanks(text);
    if (!Take(text, '/') || !ReadNumber(text, range.total)) return false;
    range.totalKnown = true;
    return text.empty();
  }
  if (!ReadNumber(text, range.first) || !Take(text, '-') || !ReadNumber(text, range.last) || !Take(text, '/'))
    return false;
  if (range.last < range.first) return false;
  range.satisfied = true;
  SkipBlanks(text);
  if (Take(text, '*')) {
    SkipBlanks(text);
    return text.empty();
  }
  if (!ReadNumber(text, range.total) || range.last >= range.total) return false;
  range.totalKnown = true;
  return text.empty();
}

bool IsRestOfFileFrom(const ContentRange& range, uint64_t from, uint64_t contentLength) {
  if (!range.satisfied || range.first != from) return false;
  if (range.last - range.first + 1 != contentLength) return false;
  // "bytes=<from>-" asks for everything to the end; a shorter part would leave the file incomplete.
  return !range.totalKnown || range.last + 1 == range.total;
}

std::string FormatHttpDate(double utcDateTime) {
  if (!std::isfinite(utcDateTime)) return {};
  const double seconds = std::nearbyint((utcDateTime - kUnixEpochDays) * 86400.0);
  if (seconds < 0 || seconds > static_cast<double>(kLastSecond)) return {};
  const auto total = static_cast<int64_t>(seconds);
  const int64_t days = total / 86400;
  const int64_t secondOfDay = total % 86400;
  int64_t year = 0;
  unsigned month = 0;
  unsigned day = 0;
  CivilFromDays(days, year, month, day);
  static const char* const kWeekdays[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};  // 1 Jan 1970: Thursday
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // "Sun, 06 Nov 1994 08:49:37 GMT"; the year has four digits up to kLastSecond.
  std::string text = kWeekdays[days % 7];
  text += ", ";
  AppendDigits(text, day, 2);
  text += ' ';
  text += kMonths[month - 1];
  text += ' ';
  AppendDigits(text, year, 4);
  text += ' ';
  AppendDigits(text, secondOfDay / 3600, 2);
  text += ':';
  AppendDigits(text, secondOfDay / 60 % 60, 2);
  text += ':';
  AppendDigits(text, secondOfDay % 60, 2);
  text += " GMT";
  return text;
}

}  // namespace stub
