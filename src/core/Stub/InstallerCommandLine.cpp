/*
 * Collects the stub's settings from process globals, its own command line, the localizer and the
 * campaign data into FullInstallerOptions, then renders them as the full installer's command line
 * in a fixed order. FullInstallerOptionsFromGlobals leaves setupFile, downloadSeconds and
 * eventName at their defaults, so the caller sets them before calling
 * BuildFullInstallerCommandLine. MakeInstallerEventName builds a name from the product name and
 * two numbers written in hex.
 */
#include "Stub/InstallerCommandLine.h"

#include "Project/CmdParams.h"
#include "Project/Localizer.h"
#include "Stub/uConsts.h"
#include "Stub/uGlobals.h"
#include "Utils/SID/CampaignData.h"

namespace stub {
namespace {

// Wraps the value in double quotes and doubles each quote inside it, so a"b becomes "a""b".
std::u16string Quoted(const std::u16string& value) {
  std::u16string out(u"\"");
  for (const char16_t c : value) {
    if (c == u'"') out += u'"';
    out += c;
  }
  out += u'"';
  return out;
}

// Widens each byte to one char16_t, which keeps the text intact only for ASCII input such as the
// digits from std::to_string.
std::u16string Ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

// Empty optional when ParseStringParam reports false, so the builder adds the option only when the
// stub's own command line gave it.
std::optional<std::u16string> OwnOption(TCmdParams param) {
  std::u16string value;
  if (!CmdLineParams::ParseStringParam(param, value)) return std::nullopt;
  return value;
}

}  // namespace

FullInstallerOptions FullInstallerOptionsFromGlobals() {
  FullInstallerOptions options;
  options.buildType = BuildType;
  options.sendInfo = SendInfo;
  options.launchApplication = LaunchApplication;
  options.language = project::TLocalizer::CurrentLanguage();
  options.offerEnabled = OfferEnabled;
  options.displayOffers = CmdDisplayOffers;
  options.setupNameErrorCode = SetupNameErrorCode;
  options.openWebPage = CmdOpenWebPage;
  options.skipAfterInstallPage = CmdSkipAfterInstallPage;
  options.campaign = CmdCampaing;
  options.runApplication = CmdRunApplication;
  options.campaignLoaded = CampaignData.Loaded;
  options.installerArgs = CampaignData.InstallerArgs;
  options.log = OwnOption(cpLog);
  options.uninstallLog = OwnOption(cpUninstallLog);
  options.debug = CmdLineParams::IsExists(cpDebug);
  return options;
}

std::u16string BuildFullInstallerCommandLine(const FullInstallerOptions& o) {
  std::u16string line = Quoted(o.setupFile);
  const auto add = [&line](const std::u16string& piece) {
    line += u' ';
    line += piece;
  };
  add(CmdLineParams::GetAsString(cpExecute));
  add(CmdLineParams::GetAsString(cpFromStubInstall));
  add(CmdLineParams::GetAsString(cpBuildType, o.buildType));
  add(CmdLineParams::GetAsString(cpStub_theme));
  if (!o.sendInfo) add(CmdLineParams::GetAsString(cpNoInfoSend));
  if (!o.launchApplication) add(CmdLineParams::GetAsString(cpNoLaunchApp));
  if (!o.language.empty()) add(CmdLineParams::GetAsString(cpLanguage, o.language));
  // Exactly one of the two offer switches is always added, whatever offerEnabled holds.
  add(CmdLineParams::GetAsString(o.offerEnabled ? cpAutoCSOffer : cpNoCSOffer));
  if (o.displayOffers) add(CmdLineParams::GetAsString(cpDisplayOffers));
  if (!o.setupNameErrorCode.empty()) add(CmdLineParams::GetAsString(cpTestsErrorCode, o.setupNameErrorCode));
  if (!o.openWebPage.empty()) add(CmdLineParams::GetAsString(cpOpenWebPage, o.openWebPage));
  if (!o.skipAfterInstallPage) {
    add(CmdLineParams::GetAsString(cpShowUrl));
    // Example: downloadSeconds 12 and campaign abc give dt=12&dc= followed by the product name and
    // _abc.
    std::u16string params = u"dt=" + Ascii(std::to_string(o.downloadSeconds).c_str()) + u"&dc=";
    params += DEF_PRODUCT_NAME;
    if (!o.campaign.empty()) params += u"_" + o.campaign;
    add(CmdLineParams::GetAsString(cpUrlParams, params));
  }
  if (!o.campaign.empty()) add(CmdLineParams::GetAsString(cpCampaign, o.campaign));
  if (o.runApplication) add(CmdLineParams::GetAsString(cpRunApplication));
  // Appended as it stands, with no quoting of its own, and only when the campaign data was loaded.
  if (o.campaignLoaded && !o.installerArgs.empty()) add(o.installerArgs);
  add(CmdLineParams::GetAsString(cpStubParam, o.eventName));
  // The one option passed with "=": its quotes are doubled like every other value's.
  if (o.log) line += u" /Log=" + Quoted(*o.log);
  if (o.uninstallLog) add(CmdLineParams::GetAsString(cpUninstallLog, *o.uninstallLog));
  if (o.debug) add(CmdLineParams::GetAsString(cpDebug));
  return line;
}

std::u16string MakeInstallerEventName(uint32_t tickCount, uint32_t random) {
  std::u16string name(DEF_PRODUCT_NAME);
  // Blanks in the product name become underscores, so the finished name contains none.
  for (auto& c : name)
    if (c == u' ') c = u'_';
  for (const uint32_t value : {tickCount, random}) {
    name += u'_';
    // Each value gives exactly eight upper-case hex digits, highest nibble first: 0x1A2B becomes
    // 00001A2B.
    for (int shift = 28; shift >= 0; shift -= 4) name += u"0123456789ABCDEF"[(value >> shift) & 0xF];
  }
  return name;
}

}  // namespace stub
