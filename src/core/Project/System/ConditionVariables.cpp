#include "Project/System/ConditionVariables.h"

#include "Project/Localizer/LocalizeTable.h"
#include "Project/System/LocaleUpper.h"

namespace project::system {

TConditionVariable* TConditionVariables::GetVariable(std::u16string_view name) {
  const std::u16string key = LocaleUpperCase(name);
  if (key.empty()) return nullptr;
  const auto found = byName_.find(key);
  return found == byName_.end() ? nullptr : found->second;
}

TConditionVariable* TConditionVariables::GetVariable2(std::u16string_view name) {
  if (name.empty()) return nullptr;
  if (auto* existing = GetVariable(name)) return existing;
  auto record = std::make_unique<TConditionVariable>();
  record->Name = LocaleUpperCase(name);
  record->NameHash = localizer::LocalizeKeyHash(record->Name);
  record->Value = u"0";
  auto* added = record.get();
  byName_.emplace(added->Name, added);
  items_.push_back(std::move(record));
  return added;
}

void TConditionVariables::Clear() {
  byName_.clear();
  items_.clear();
}

}  // namespace project::system
