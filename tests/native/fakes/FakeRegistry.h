/*
 * Keeps registry keys and named values in memory, behind the IRegistry interface. SetValue and
 * WriteValue both add the key before storing, so a stored value's key always exists. After
 * FailWrites, every later WriteValue returns false and stores nothing, while SetValue still
 * stores.
 */
#pragma once
// An in-memory registry: keys are created by writing a value or by AddKey.
#include <map>
#include <set>
#include <tuple>

#include "Platform/Registry.h"

namespace fakes {

class FakeRegistry : public platform::IRegistry {
 public:
  void AddKey(platform::RegistryRoot root, const std::u16string& path) { keys_.insert({root, path}); }
  void SetValue(platform::RegistryRoot root, const std::u16string& path, const std::u16string& name,
                platform::RegistryValue value) {
    AddKey(root, path);
    // Replaces any earlier value with the same root, path and name.
    values_[{root, path, name}] = std::move(value);
  }
  void FailWrites() { failWrites_ = true; }

  bool KeyExists(platform::RegistryRoot root, const std::u16string& path) override {
    return keys_.count({root, path}) != 0;
  }
  std::optional<platform::RegistryValue> ReadValue(platform::RegistryRoot root, const std::u16string& path,
                                                   const std::u16string& name) override {
    const auto it = values_.find({root, path, name});
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  bool WriteValue(platform::RegistryRoot root, const std::u16string& path, const std::u16string& name,
                  const platform::RegistryValue& value) override {
    if (failWrites_) return false;
    SetValue(root, path, name, value);
    return true;
  }

 private:
  // Paths are compared exactly and no parent keys are added, so a value under "A\B" does not make
  // "A" exist.
  std::set<std::tuple<platform::RegistryRoot, std::u16string>> keys_;
  std::map<std::tuple<platform::RegistryRoot, std::u16string, std::u16string>, platform::RegistryValue> values_;
  bool failWrites_ = false;
};

// A REG_SZ value from raw UTF-16 text, stored exactly as given (no terminating zero added).
inline platform::RegistryValue RawSz(std::u16string_view text, uint32_t type = platform::kRegSz) {
  platform::RegistryValue value;
  value.type = type;
  for (char16_t c : text) {
    // Each UTF-16 unit is stored low byte first, so u"A" becomes the bytes 0x41, 0x00.
    value.data.push_back(static_cast<uint8_t>(c & 0xFF));
    value.data.push_back(static_cast<uint8_t>(c >> 8));
  }
  return value;
}

}  // namespace fakes
