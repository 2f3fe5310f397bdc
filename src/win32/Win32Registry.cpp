/*
 * Reads and writes registry values under HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER for
 * platform::IRegistry. Keys opened for reading go through OpenForReading, and UniqueHKey closes
 * them when they leave scope. KeyExists only asks whether that open succeeds. ReadValue first
 * learns the size, then reads into a buffer of that size. WriteValue creates any missing key
 * before setting the value.
 */
#include "Win32Registry.h"

#include <windows.h>

#include "UniqueHKey.h"
#include "WideString.h"

namespace win32 {

namespace {

HKEY RootKey(platform::RegistryRoot root) {
  // Every root other than LocalMachine maps to the current user.
  return root == platform::RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

UniqueHKey OpenForReading(platform::RegistryRoot root, const std::u16string& path) {
  HKEY key = nullptr;
  // A failed open yields an empty UniqueHKey, which tests false.
  if (RegOpenKeyExW(RootKey(root), W(path), 0, KEY_READ, &key) != ERROR_SUCCESS) return UniqueHKey();
  return UniqueHKey(key);
}

}  // namespace

bool Win32Registry::KeyExists(platform::RegistryRoot root, const std::u16string& path) {
  return static_cast<bool>(OpenForReading(root, path));
}

std::optional<platform::RegistryValue> Win32Registry::ReadValue(platform::RegistryRoot root,
                                                                const std::u16string& path,
                                                                const std::u16string& name) {
  const auto key = OpenForReading(root, path);
  if (!key) return std::nullopt;
  platform::RegistryValue value;
  DWORD type = 0;
  DWORD size = 0;
  // With a null buffer, this first call only reports the value's type and byte size.
  if (RegQueryValueExW(key.get(), W(name), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
  // The value may grow between the two calls; ask again with the new size until it fits.
  for (int attempt = 0; attempt < 4; ++attempt) {
    // After ERROR_MORE_DATA, size holds the newly needed size. After success, it holds the bytes
    // actually written, so the data is trimmed to that count. After four too-small attempts the
    // read gives up with nullopt.
    value.data.resize(size);
    const LONG rc = RegQueryValueExW(key.get(), W(name), nullptr, &type, value.data.data(), &size);
    if (rc == ERROR_SUCCESS) {
      value.data.resize(size);
      value.type = type;
      return value;
    }
    if (rc != ERROR_MORE_DATA) return std::nullopt;
  }
  return std::nullopt;
}

bool Win32Registry::WriteValue(platform::RegistryRoot root, const std::u16string& path, const std::u16string& name,
                               const platform::RegistryValue& value) {
  HKEY created = nullptr;
  // Opens the key if it exists, otherwise creates it along with any missing parent keys, with
  // write access only.
  if (RegCreateKeyExW(RootKey(root), W(path), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &created,
                      nullptr) != ERROR_SUCCESS)
    return false;
  const UniqueHKey key(created);
  // The value's type and bytes are written exactly as given. The byte count is narrowed to DWORD.
  return RegSetValueExW(key.get(), W(name), 0, value.type, value.data.data(), static_cast<DWORD>(value.data.size())) ==
         ERROR_SUCCESS;
}

}  // namespace win32
