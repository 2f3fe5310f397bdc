#pragma once
// The registry over Advapi32, in the view the running process sees.
#include "Platform/Registry.h"

namespace win32 {

class Win32Registry : public platform::IRegistry {
 public:
  bool KeyExists(platform::RegistryRoot root, const std::u16string& path) override;
  std::optional<platform::RegistryValue> ReadValue(platform::RegistryRoot root, const std::u16string& path,
                                                   const std::u16string& name) override;
  bool WriteValue(platform::RegistryRoot root, const std::u16string& path, const std::u16string& name,
                  const platform::RegistryValue& value) override;
};

}  // namespace win32
