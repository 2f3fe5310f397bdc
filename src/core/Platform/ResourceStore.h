#pragma once
// Named resources of the running program (on Windows: the executable's resource section).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

constexpr uint16_t kResourceTypeRcData = 10;

class IResourceStore {
 public:
  virtual ~IResourceStore() = default;
  // Whether a resource of this name and type exists (FindResource); nothing is loaded.
  virtual bool Exists(const std::u16string& name, uint16_t type) = 0;
  // The resource's bytes; nothing when it does not exist or cannot be loaded. An empty
  // resource gives an empty vector.
  virtual std::optional<std::vector<uint8_t>> Load(const std::u16string& name, uint16_t type) = 0;
};

}  // namespace platform
