/*
 * Builds the settings key path from the stub's constants and reads or writes its language value
 * under HKEY_LOCAL_MACHINE.
 */
#include "Project/Settings.h"

#include "Project/RegistryText.h"
#include "Project/System/Utils.h"
#include "Stub/uConsts.h"

namespace project::settings {

using platform::RegistryRoot;

std::u16string SettingsKeyPath() {
  const auto withCompany = utils::FormatOne(stub::SETTINGS_KEY_FORMAT, stub::DEF_COMPANY_NAME);
  // The key format is filled in two passes: the company name first, then the product name into
  // that result.
  return utils::FormatOne(withCompany, stub::DEF_PRODUCT_NAME);
}

bool ReadLanguage(platform::IRegistry& registry, std::u16string& language) {
  auto text = ReadRegistryText(registry, RegistryRoot::LocalMachine, SettingsKeyPath(),
                               std::u16string(stub::SETTINGS_LANGUAGE_VALUE));
  // value_or leaves the out text empty whenever the read fails.
  language = text.value_or(std::u16string());
  return text.has_value();
}

bool WriteLanguage(platform::IRegistry& registry, const std::u16string& language) {
  return registry.WriteValue(RegistryRoot::LocalMachine, SettingsKeyPath(),
                             std::u16string(stub::SETTINGS_LANGUAGE_VALUE), RegistryValueFromText(language));
}

}  // namespace project::settings
