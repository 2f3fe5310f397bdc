#pragma once
// The full product's own registry settings that the stub shares: the chosen language.
#include <string>

#include "Platform/Registry.h"

namespace project::settings {

// HKEY_LOCAL_MACHINE path of the full product's settings key.
std::u16string SettingsKeyPath();

// Reads "General.Language". True only for a REG_SZ of at least 2 bytes; the text is then trimmed on
// the right of spaces and control characters. On failure the text is empty.
bool ReadLanguage(platform::IRegistry& registry, std::u16string& language);

// Writes "General.Language" as REG_SZ with its terminating zero, creating the key when needed.
bool WriteLanguage(platform::IRegistry& registry, const std::u16string& language);

}  // namespace project::settings
