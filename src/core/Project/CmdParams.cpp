/*
 * Maps each option of the enumeration to its value name and derives the switch name by dropping
 * the two-character prefix.
 */
#include "Project/CmdParams.h"

#include <array>

namespace {

constexpr std::array<std::u16string_view, 31> kValueNames = {
    u"cpHideTrayIcon",   u"cpHideWindow",   u"cpDisplayOffers",   u"cpRunApplication", u"cpCampaign",
    u"cpDownloadPath",   u"cpOpenWebPage",  u"cpSkipStart",       u"cpSkipAfterInstallPage",
    u"cpTestsErrorCode", u"cpStub_theme",   u"cpShowUrl",         u"cpUrlParams",      u"cpStubWindow",
    u"cpBuildType",      u"cpAutoStart",    u"cpFromStubInstall", u"cpAutoCSOffer",    u"cpVerySilent",
    u"cpExecute",        u"cpLanguage",     u"cpTest",            u"cpGetTestInfo",    u"cpNoCSOffer",
    u"cpNoInfoSend",     u"cpNoLaunchApp",  u"cpStubParam",       u"cpTestQA",         u"cpLog",
    u"cpUninstallLog",   u"cpDebug",
};
// Only the count is checked. Adding an option without a name here fails to compile, but the names
// must also stay in enumerator order by hand.
static_assert(kValueNames.size() == cpDebug + 1, "one name for every option");

}  // namespace

std::u16string_view CmdParamValueName(TCmdParams param) {
  const auto index = static_cast<size_t>(param);
  return index < kValueNames.size() ? kValueNames[index] : std::u16string_view();
}

std::u16string CmdLineParams::GetParamName(TCmdParams param) {
  const auto valueName = CmdParamValueName(param);
  // For example, cpHideWindow gives "HideWindow". An out-of-range value gives an empty view, which
  // the size check turns into an empty string instead of calling substr past the end.
  return valueName.size() < 2 ? std::u16string() : std::u16string(valueName.substr(2));
}
