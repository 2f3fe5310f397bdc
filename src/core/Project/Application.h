#pragma once
// The application object: the configuration, then the localizer.
#include "Platform/HttpClient.h"
#include "Platform/Registry.h"
#include "Platform/SystemEnvironment.h"
#include "Project/Localizer.h"
#include "Stub/HostConfig.h"

namespace project {

// The condition parameters the localizer publishes, taken from the configuration as it stands.
LocalizerConfig LocalizerConfigFromGlobals();

// The main form's caption: the localized window title, or nothing in a silent run, which never shows
// the window and so never needs to build a language table.
std::u16string MainFormCaption();

class TStubApplication {
 public:
  // Globals.Init, then TLocalizer.Init. False when the Windows platform is not recognised; the
  // localizer is then not started.
  static bool Init(platform::ISystemEnvironment& env, platform::IRegistry& registry, const stub::HostConfig& hosts,
                   platform::IHttpClient& http, const LocalizerPlatform& localizer);
};

}  // namespace project
