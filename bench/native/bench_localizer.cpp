// Start-up cost of the texts: building the ENU table (condition pass, load, expansion) and one
// lookup, each as a ratio against a plain hash-map lookup of the same key set.
#include <chrono>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "fakes/LanguageResources.h"
#include "Project/Localizer.h"
#include "fakes/ScriptedLocale.h"
#include "fakes/FakeRegistry.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename F>
double NanosecondsPerRun(int runs, F&& body) {
  const auto start = Clock::now();
  for (int i = 0; i < runs; ++i) body(i);
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / runs;
}

volatile size_t gSink;

}  // namespace

int main() {
  fakes::FakeResources resources;
  fakes::AddShippedLanguageResources(resources);
  fakes::ScriptedLocale locale;
  fakes::RecordingMessages messages;
  fakes::FakeRegistry registry;
  project::LocalizerConfig config;
  config.licenseUrlTemplate = u"http://www.lumivane.com/%s/license/";
  config.privacyUrlTemplate = u"http://www.lumivane.com/%s/privacy/";
  const project::LocalizerPlatform platform{&resources, &locale, &messages, &registry, nullptr};

  // The same key set in a plain hash map, the yardstick.
  project::TLocalizer::Init(platform, config);
  auto table = project::TLocalizer::GetStringsTable();
  std::unordered_map<std::u16string, std::u16string> plain;
  for (int32_t i = 0; i < table->Count(); ++i) plain[table->GetItem(i).FKey] = table->GetItem(i).FValue;
  project::TLocalizer::Done();
  const std::u16string key = u"MSG_MAIN_WINDOW_TITLE";

  const int buildRuns = 200;
  const double build = NanosecondsPerRun(buildRuns, [&](int) {
    project::TLocalizer::Init(platform, config);
    gSink = project::TLocalizer::GetString(project::MSG_MAIN_WINDOW_TITLE).FValue.size();
    project::TLocalizer::Done();
  });

  project::TLocalizer::Init(platform, config);
  project::TLocalizer::GetStringsTable();
  const int lookupRuns = 200000;
  const double lookup = NanosecondsPerRun(lookupRuns, [&](int) {
    gSink = project::TLocalizer::GetStringsTable()->GetItemByName(key).FValue.size();
  });
  project::TLocalizer::Done();
  const double hashLookup = NanosecondsPerRun(lookupRuns, [&](int) { gSink = plain.find(key)->second.size(); });

  std::printf("ENU table build (init, condition pass, load, expansion, first lookup): %.1f us\n", build / 1000);
  std::printf("table lookup: %.1f ns; plain hash-map lookup: %.1f ns; lookup ratio %.1f\n", lookup, hashLookup,
              lookup / hashLookup);
  std::printf("table build / hash-map lookup ratio: %.0f\n", build / hashLookup);
  return 0;
}
