#pragma once
// Resources of a loaded module (by default the running executable).
#include <windows.h>

#include "Platform/ResourceStore.h"

namespace win32 {

class Win32ResourceStore final : public platform::IResourceStore {
 public:
  // The module is not owned; nullptr selects the running executable.
  explicit Win32ResourceStore(HMODULE module = nullptr);

  bool Exists(const std::u16string& name, uint16_t type) override;
  std::optional<std::vector<uint8_t>> Load(const std::u16string& name, uint16_t type) override;

 private:
  HRSRC Find(const std::u16string& name, uint16_t type) const;

  HMODULE module_;
};

}  // namespace win32
