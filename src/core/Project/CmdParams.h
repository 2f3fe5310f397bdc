#pragma once
// The stub's command-line vocabulary: the switch names are the value names less their "cp" prefix.
#include <cstdint>
#include <string>

#include "Brantwell/Project/CmdLineParams.h"

enum TCmdParams : uint8_t {
  cpHideTrayIcon,
  cpHideWindow,
  cpDisplayOffers,
  cpRunApplication,
  cpCampaign,
  cpDownloadPath,
  cpOpenWebPage,
  cpSkipStart,
  cpSkipAfterInstallPage,
  cpTestsErrorCode,
  cpStub_theme,
  cpShowUrl,
  cpUrlParams,
  cpStubWindow,
  cpBuildType,
  cpAutoStart,
  cpFromStubInstall,
  cpAutoCSOffer,
  cpVerySilent,
  cpExecute,
  cpLanguage,
  cpTest,
  cpGetTestInfo,
  cpNoCSOffer,
  cpNoInfoSend,
  cpNoLaunchApp,
  cpStubParam,
  cpTestQA,
  cpLog,
  cpUninstallLog,
  cpDebug,
};

// The full value name of an option ("cpHideWindow"); empty for a value outside the enumeration.
std::u16string_view CmdParamValueName(TCmdParams param);

// The system's own command-line class: every option, the lowest included, has its switch name.
// All operations are class-level and rescan the process's arguments on every call.
class CmdLineParams : public brantwell::project::CmdLineParamsT<CmdLineParams, TCmdParams> {
 public:
  static std::u16string GetParamName(TCmdParams param);
};
