#pragma once
// The variables that VAR statements set during one condition Parse, in creation order.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <map>
#include <vector>

namespace project::system {

struct TConditionVariable {
  uint32_t NameHash = 0;  // LocalizeKeyHash of Name
  std::u16string Name;    // upper case
  std::u16string Value;
};

class TConditionVariables {
 public:
  // The variable of that name (any case); nullptr for an empty name or one that is not set.
  TConditionVariable* GetVariable(std::u16string_view name);
  // As GetVariable, but a missing variable is created with the value "0"; nullptr only for an
  // empty name.
  TConditionVariable* GetVariable2(std::u16string_view name);
  void Clear();

  size_t Count() const { return items_.size(); }
  const TConditionVariable& operator[](size_t index) const { return *items_[index]; }

 private:
  // Records stay where they are while the list grows: callers hold pointers to them.
  std::vector<std::unique_ptr<TConditionVariable>> items_;
  // A text may set thousands of variables; look-ups must not scan them all. An ordered map: the
  // program has tree maps already, a hash table would bring its own runtime support (about 2 KiB).
  std::map<std::u16string, TConditionVariable*, std::less<>> byName_;
};

}  // namespace project::system
