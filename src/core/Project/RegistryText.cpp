/*
 * Converts between REG_SZ byte data and UTF-16 text, and reads one such value through the registry
 * interface.
 */
#include "Project/RegistryText.h"

namespace project {

std::optional<std::u16string> TextFromRegistryValue(const platform::RegistryValue& value) {
  if (value.type != platform::kRegSz || value.data.size() < 2) return std::nullopt;
  std::u16string text(value.data.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(value.data[2 * i] | (value.data[2 * i + 1] << 8));
  size_t end = text.size();
  while (end > 0 && text[end - 1] <= u' ') --end;
  text.resize(end);
  return text;
}

platform::RegistryValue RegistryValueFromText(std::u16string_view text) {
  platform::RegistryValue value;
  value.type = platform::kRegSz;
  value.data.reserve((text.size() + 1) * 2);
  for (char16_t c : text) {
    value.data.push_back(static_cast<uint8_t>(c & 0xFF));
    value.data.push_back(static_cast<uint8_t>(c >> 8));
  }
  // Two zero bytes end the string, so "ab" is stored as six bytes.
  value.data.push_back(0);
  value.data.push_back(0);
  return value;
}

std::optional<std::u16string> ReadRegistryText(platform::IRegistry& registry, platform::RegistryRoot root,
                                               const std::u16string& path, const std::u16string& name) {
  const auto value = registry.ReadValue(root, path, name);
  if (!value) return std::nullopt;
  return TextFromRegistryValue(*value);
}

}  // namespace project
