/*
 * Finds resources in a module and copies them out for platform::IResourceStore. Find looks a
 * resource up by name and numeric type. Load then loads it, sizes it, locks it and copies its
 * bytes into a vector. The LoadedResource guard releases the handle on every return path.
 */
#include "Win32ResourceStore.h"

#include "WideString.h"

namespace win32 {

namespace {

// A loaded resource is released with FreeResource (a no-op on current Windows, kept for symmetry).
class LoadedResource {
 public:
  explicit LoadedResource(HGLOBAL handle) : handle_(handle) {}
  LoadedResource(const LoadedResource&) = delete;
  LoadedResource& operator=(const LoadedResource&) = delete;
  ~LoadedResource() {
    if (IsValid()) FreeResource(handle_);
  }
  // Both 0 and all ones mean that loading failed.
  bool IsValid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  HGLOBAL get() const { return handle_; }

 private:
  HGLOBAL handle_;
};

}  // namespace

// The module handle is fixed at construction. A null argument is replaced by the running
// executable's own handle.
Win32ResourceStore::Win32ResourceStore(HMODULE module) : module_(module ? module : GetModuleHandleW(nullptr)) {}

HRSRC Win32ResourceStore::Find(const std::u16string& name, uint16_t type) const {
  // An empty name is never looked up, so Exists answers false and Load answers nullopt.
  if (name.empty()) return nullptr;
  return FindResourceW(module_, W(name), MAKEINTRESOURCEW(type));
}

bool Win32ResourceStore::Exists(const std::u16string& name, uint16_t type) { return Find(name, type) != nullptr; }

std::optional<std::vector<uint8_t>> Win32ResourceStore::Load(const std::u16string& name, uint16_t type) {
  const HRSRC info = Find(name, type);
  if (!info) return std::nullopt;
  const LoadedResource loaded(LoadResource(module_, info));
  if (!loaded.IsValid()) return std::nullopt;
  const DWORD size = SizeofResource(module_, info);
  // A zero-size resource gives an empty vector rather than nullopt, so a caller can tell a present
  // but empty resource from a missing one.
  if (size == 0) return std::vector<uint8_t>();
  const auto* bytes = static_cast<const uint8_t*>(LockResource(loaded.get()));
  if (!bytes) return std::nullopt;
  // The bytes are copied before the guard releases the loaded resource.
  return std::vector<uint8_t>(bytes, bytes + size);
}

}  // namespace win32
