// The whole language-table build on arbitrary text: condition pass, load, "/r/n" and reference
// expansion, then lookups. It must finish quickly and never crash, whatever the table holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fakes/LanguageResources.h"
#include "Project/Localizer.h"
#include "fakes/ScriptedLocale.h"
#include "fakes/FakeRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fakes::ScriptedLocale locale;
  static fakes::RecordingMessages messages;
  fakes::FakeResources resources;
  fakes::FakeRegistry registry;

  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  resources.AddText(u"LANGUAGE_TABLE_ENU", text);
  resources.AddText(u"LANGUAGE_SETTINGS", u"Languages = ENU");

  project::LocalizerConfig config;
  config.licenseUrlTemplate = u"http://www.lumivane.com/%s/license/";
  config.setupNameErrorCode = u"Canon [#X#] ##A##";
  project::TLocalizer::Init({&resources, &locale, &messages, &registry, nullptr}, config);
  auto table = project::TLocalizer::GetStringsTable();
  for (int32_t i = 0; i < table->Count() && i < 64; ++i) table->GetItemByName(table->GetItem(i).FKey);
  project::TLocalizer::GetString(project::MSG_MAIN_WINDOW_TITLE);
  project::TLocalizer::Done();
  messages.posted.clear();
  messages.registered.clear();
  return 0;
}
