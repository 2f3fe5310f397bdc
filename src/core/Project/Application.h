#pragma once
// The application object: the configuration, then the localizer.
#include "Platform/Registry.h"
#include "Platform/SystemEnvironment.h"
#include "Project/Localizer.h"
#include "Stub/HostConfig.h"

namespace project {

// The condition parameters the localizer publishes, taken from the configuration as it stands.
LocalizerConfig LocalizerConfigFromGlobals();

class TStubApplication {
 public:
  // Globals.Init, then TLocalizer.Init. False when the Windows platform is not recognised; the
  // localizer is then not started.
  static bool Init(platform::ISystemEnvironment& env, platform::IRegistry& registry, const stub::HostConfig& hosts,
                   const LocalizerPlatform& localizer);
};

}  // namespace project
