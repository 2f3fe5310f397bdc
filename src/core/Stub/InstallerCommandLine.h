#pragma once
// The full installer's command line: the stub's options and the campaign attribution, in a fixed order.
#include <cstdint>
#include <optional>
#include <string>

namespace stub {

struct FullInstallerOptions {
  std::u16string setupFile;
  std::u16string buildType;
  bool sendInfo = true;
  bool launchApplication = true;
  std::u16string language;
  bool offerEnabled = false;
  bool displayOffers = false;
  std::u16string setupNameErrorCode;
  std::u16string openWebPage;
  bool skipAfterInstallPage = false;
  int32_t downloadSeconds = 0;
  std::u16string campaign;
  bool runApplication = false;
  bool campaignLoaded = false;
  std::u16string installerArgs;  // ready-made, its values already quote-doubled
  std::u16string eventName;
  std::optional<std::u16string> log;           // /Log on the stub's own command line
  std::optional<std::u16string> uninstallLog;  // /UninstallLog
  bool debug = false;                          // /Debug
};

// The options as this process has them: configuration, command line, localizer and attribution. The
// caller adds the setup file, the download time and the event name.
FullInstallerOptions FullInstallerOptionsFromGlobals();

// The command line, the quoted setup file first; each further piece follows one blank.
std::u16string BuildFullInstallerCommandLine(const FullInstallerOptions& options);

// "<product>_%.8X_%.8X" of a tick count and a random number below 0xFFFFFF, blanks made "_".
std::u16string MakeInstallerEventName(uint32_t tickCount, uint32_t random);

}  // namespace stub
