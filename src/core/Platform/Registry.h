#pragma once
// The registry as the core sees it. The Win32 layer implements it over Advapi32.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class RegistryRoot { LocalMachine, CurrentUser };

// Value types use the Windows numbering so that type checks read the same on both sides.
enum RegistryValueType : uint32_t {
  kRegNone = 0,
  kRegSz = 1,
  kRegExpandSz = 2,
  kRegBinary = 3,
  kRegDword = 4,
};

struct RegistryValue {
  uint32_t type = kRegNone;
  std::vector<uint8_t> data;  // raw bytes as stored; a REG_SZ is UTF-16LE, usually with its terminating zero
};

class IRegistry {
 public:
  virtual ~IRegistry() = default;
  // True when the key can be opened for reading (KEY_READ). Nothing is read.
  virtual bool KeyExists(RegistryRoot root, const std::u16string& path) = 0;
  // The value as stored, or nothing when the key or the value cannot be read.
  virtual std::optional<RegistryValue> ReadValue(RegistryRoot root, const std::u16string& path,
                                                 const std::u16string& name) = 0;
  // Creates or opens the key (non-volatile, KEY_WRITE) and writes the value.
  virtual bool WriteValue(RegistryRoot root, const std::u16string& path, const std::u16string& name,
                          const RegistryValue& value) = 0;
};

}  // namespace platform
