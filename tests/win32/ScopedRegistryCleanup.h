#pragma once
// Removes what a test adds to the real registry: the topmost key on the path that did not exist
// before the test (with everything under it), or, when the whole path existed, the named values.
#include <windows.h>

#include <string>
#include <vector>

class ScopedRegistryCleanup {
 public:
  ScopedRegistryCleanup(HKEY root, std::wstring path, std::vector<std::wstring> values = {})
      : root_(root), values_(std::move(values)) {
    size_t end = 0;
    while (end != std::wstring::npos) {
      end = path.find(L'\\', end + 1);
      const std::wstring prefix = path.substr(0, end);
      if (!Exists(prefix)) {
        createdTop_ = prefix;
        break;
      }
    }
    path_ = std::move(path);
  }
  ScopedRegistryCleanup(const ScopedRegistryCleanup&) = delete;
  ScopedRegistryCleanup& operator=(const ScopedRegistryCleanup&) = delete;
  ~ScopedRegistryCleanup() {
    if (!createdTop_.empty()) {
      RegDeleteTreeW(root_, createdTop_.c_str());
      return;
    }
    HKEY key = nullptr;
    if (RegOpenKeyExW(root_, path_.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    for (const auto& value : values_) RegDeleteValueW(key, value.c_str());
    RegCloseKey(key);
  }

 private:
  bool Exists(const std::wstring& path) const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root_, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }

  HKEY root_;
  std::wstring path_;
  std::wstring createdTop_;
  std::vector<std::wstring> values_;
};
