/*
 * Parses language-table lines into TLocalizeString records and keeps them, in reading order, in
 * FList. Both LoadStrings overloads clear the list, split the text at CR and LF, and pass each
 * line to AddLine. AddLine drops blank, comment and section lines and hands the rest to Create. A
 * lookup by name trims and upper-cases the name the same way Create treats keys, then compares
 * hash before key, so it finds the first record whose key matches after that normalisation.
 */
#include "Project/Localizer/LocalizeTable.h"

#include <bit>
#include <utility>

#include "Project/Localizer/Types.h"
#include "Project/System/LocaleUpper.h"

namespace project::localizer {

namespace {

// Every code unit up to 32 counts as blank, so tabs, CR, LF and other control characters are
// trimmed along with spaces.
bool IsBlank(char16_t c) { return c <= 32; }

std::u16string_view TrimLeft(std::u16string_view text) {
  size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  return text.substr(start);
}

std::u16string_view Trim(std::u16string_view text) {
  text = TrimLeft(text);
  size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return text.substr(0, end);
}

// Normalises a lookup name exactly as Create normalises a key; without the same trim and
// upper-casing, " name " would not find NAME.
std::u16string LookupKey(std::u16string_view name) { return system::LocaleUpperCase(Trim(name)); }

}  // namespace

uint32_t LocalizeKeyHash(std::u16string_view key) {
  uint32_t hash = 0;
  // Worked: for "AB", 0 rotated is 0, plus 65 gives 65; 65 rotated left by 7 is 8320, plus 66
  // gives 8386.
  for (const char16_t c : key) hash = std::rotl(hash, 7) + c;
  return hash;
}

TLocalizeString TLocalizeString::Create(std::u16string_view line) {
  TLocalizeString record;
  // With no "=", find gives npos, so substr keeps the whole line as the key and the value stays
  // empty.
  const size_t equals = line.find(u'=');
  record.FKey = system::LocaleUpperCase(Trim(line.substr(0, equals)));
  if (equals != std::u16string_view::npos) record.FValue = std::u16string(Trim(line.substr(equals + 1)));
  record.FKeyHash = LocalizeKeyHash(record.FKey);
  record.FIsExist = true;
  return record;
}

std::u16string TLocalizeString::Format(std::span<const std::u16string> params) const {
  if (FValue.empty()) return {};
  std::u16string out;
  out.reserve(FValue.size());
  size_t next = 0;
  for (size_t i = 0; i < FValue.size(); ++i) {
    const char16_t c = FValue[i];
    // A "%" at the very end has no directive and is copied as it stands. Worked: "%s of %s%%" with
    // "1" and "5" gives "1 of 5%".
    const char16_t directive = i + 1 < FValue.size() ? FValue[i + 1] : u'\0';
    if (c == u'%' && directive == u'%') {
      out += u'%';
      ++i;
    } else if (c == u'%' && directive == u's' && next < params.size()) {
      out += params[next++];
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

int32_t TLocalizeTable::Count() const { return static_cast<int32_t>(FList.size()); }

TLocalizeString TLocalizeTable::GetItem(int32_t index) const {
  return InRange(index) ? FList[static_cast<size_t>(index)] : TLocalizeString::Empty();
}

void TLocalizeTable::SetItem(int32_t index, const TLocalizeString& value) {
  if (InRange(index)) FList[static_cast<size_t>(index)].FValue = value.FValue;
}

const TLocalizeString* TLocalizeTable::Find(std::u16string_view name) const {
  const std::u16string key = LookupKey(name);
  const uint32_t hash = LocalizeKeyHash(key);
  // The hash check is a cheap filter; the exact key comparison settles different keys that share a
  // hash.
  for (const auto& item : FList)
    if (item.FKeyHash == hash && item.FKey == key) return &item;
  return nullptr;
}

TLocalizeString* TLocalizeTable::Find(std::u16string_view name) {
  // Reuses the const search; casting away const here only hands back an element of a table that is
  // itself non-const in this overload.
  return const_cast<TLocalizeString*>(std::as_const(*this).Find(name));
}

TLocalizeString TLocalizeTable::GetItemByName(std::u16string_view name) const {
  if (const auto* item = Find(name)) return *item;
  TLocalizeString missing;
  missing.FKey = system::LocaleUpperCase(name);
  missing.FKeyHash = LocalizeKeyHash(missing.FKey);
  if (FReturnKeyOnNotExistsString) missing.FValue = missing.FKey;
  return missing;
}

void TLocalizeTable::SetItemByName(std::u16string_view name, const TLocalizeString& value) {
  if (auto* item = Find(name)) item->FValue = value.FValue;
}

std::u16string TLocalizeTable::GetValue(int32_t index) const {
  return InRange(index) ? FList[static_cast<size_t>(index)].FValue : std::u16string();
}

void TLocalizeTable::SetValue(int32_t index, std::u16string value) {
  if (InRange(index)) FList[static_cast<size_t>(index)].FValue = std::move(value);
}

std::u16string TLocalizeTable::GetValueByName(std::u16string_view name) const {
  if (const auto* item = Find(name)) return item->FValue;
  return std::u16string(name);
}

void TLocalizeTable::SetValueByName(std::u16string_view name, std::u16string value) {
  if (auto* item = Find(name)) item->FValue = std::move(value);
}

void TLocalizeTable::AddLine(std::u16string_view line) {
  const std::u16string_view text = TrimLeft(line);
  // Leading blanks are skipped first, so an indented "#", ";" or "[" still marks a comment or
  // section.
  if (text.empty() || text[0] == u'#' || text[0] == u';' || text[0] == u'[') return;
  FList.push_back(TLocalizeString::Create(text));
}

void TLocalizeTable::LoadStrings(const TResourceText* text) {
  Clear();
  if (text == nullptr || text->Text().empty()) return;
  text->EachLines([this](const std::u16string& line) {
    AddLine(line);
    return true;
  });
}

void TLocalizeTable::LoadStrings(std::u16string_view text) {
  Clear();
  // The same lines as TResourceText::EachLines: CR and LF both end a line; empty lines are dropped.
  while (!text.empty()) {
    const size_t end = text.find_first_of(u"\r\n");
    AddLine(text.substr(0, end));
    // Without a terminator the rest is consumed; otherwise reading resumes one unit past the CR or
    // LF, and the empty line between CR and LF is dropped by AddLine.
    text = end == std::u16string_view::npos ? std::u16string_view() : text.substr(end + 1);
  }
}

}  // namespace project::localizer
