/*
 * Copies the stub's configuration globals into the localizer's parameter record and starts the two
 * in order. The globals come first because the localizer's condition parameters are read from
 * them.
 */
#include "Project/Application.h"

#include "Stub/uGlobals.h"

namespace project {

LocalizerConfig LocalizerConfigFromGlobals() {
  LocalizerConfig config;
  config.setupNameErrorCode = stub::SetupNameErrorCode;
  config.downloadUrl = stub::Globals::DownloadUrl();
  config.analyticsUrl = stub::Globals::AnalyticsCollectorUrl();
  config.licenseUrlTemplate = stub::Globals::LicenseUrlTemplate();
  config.privacyUrlTemplate = stub::Globals::PrivacyUrlTemplate();
  config.offerEnabled = stub::OfferEnabled;
  config.cmdHideTrayIcon = stub::CmdHideTrayIcon;
  config.cmdDisplayOffers = stub::CmdDisplayOffers;
  config.cmdDownloadUrl = stub::CmdDownloadURL;
  config.cmdCampaing = stub::CmdCampaing;
  config.cmdRunApplication = stub::CmdRunApplication;
  config.cmdSkipStartPage = stub::CmdSkipStartPage;
  config.cmdSkipAfterInstallPage = stub::CmdSkipAfterInstallPage;
  return config;
}

std::u16string MainFormCaption() {
  // In a hidden-window run GetString is never called here, so this caption never triggers the lazy
  // build of the string table.
  return stub::CmdHideWindow ? std::u16string() : TLocalizer::GetString(MSG_MAIN_WINDOW_TITLE).FValue;
}

bool TStubApplication::Init(platform::ISystemEnvironment& env, platform::IRegistry& registry,
                            const stub::HostConfig& hosts, platform::IHttpClient& http,
                            const LocalizerPlatform& localizer) {
  if (!stub::Globals::Init(env, registry, hosts, http)) return false;
  // Runs only after the globals succeeded, so LocalizerConfigFromGlobals reads values that Init
  // has set.
  TLocalizer::Init(localizer, LocalizerConfigFromGlobals());
  return true;
}

}  // namespace project
