#pragma once
// REG_SZ values as text: how the stub reads and writes its few string values.
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Registry.h"

namespace project {

// The text of a REG_SZ value of at least one character's size: size / 2 characters, trimmed on the
// right of spaces and control characters (which drops the stored terminating zero). Nothing for
// another type or a shorter value.
std::optional<std::u16string> TextFromRegistryValue(const platform::RegistryValue& value);

// A REG_SZ value holding the text and its terminating zero, UTF-16 little-endian.
platform::RegistryValue RegistryValueFromText(std::u16string_view text);

// Reads a REG_SZ value as text (see TextFromRegistryValue); nothing when it is missing or unusable.
std::optional<std::u16string> ReadRegistryText(platform::IRegistry& registry, platform::RegistryRoot root,
                                               const std::u16string& path, const std::u16string& name);

}  // namespace project
