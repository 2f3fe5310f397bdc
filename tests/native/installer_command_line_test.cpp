// The full installer's command line and event name.
#include <gtest/gtest.h>

#include "Stub/InstallerCommandLine.h"

namespace {

// The smallest option set; each case starts from it. It alone yields /NoCSOffer, /ShowUrl and
// /UrlParams with dt=7 and an empty campaign suffix.
stub::FullInstallerOptions Minimal() {
  stub::FullInstallerOptions o;
  o.setupFile = u"C:\\T\\s.exe";
  o.buildType = u"default";
  o.downloadSeconds = 7;
  o.eventName = u"Gearwise_0000000A_00ABCDEF";
  return o;
}

TEST(InstallerCommandLine, PiecesInTheirFixedOrder) {
  // Every line starts with the quoted setup file, /Execute, /FromStubInstall, the build type and
  // /Stub_theme. /StubParam with the event name comes after the installer arguments.
  const std::u16string head = u"\"C:\\T\\s.exe\" /Execute /FromStubInstall /BuildType:\"default\" /Stub_theme";
  const std::u16string tail = u" /StubParam:\"Gearwise_0000000A_00ABCDEF\"";
  const struct {
    const char* name;
    std::function<void(stub::FullInstallerOptions&)> change;
    std::u16string expected;
  } cases[] = {
      {"minimal", [](auto&) {},
       head + u" /NoCSOffer /ShowUrl /UrlParams:\"dt=7&dc=Gearwise\"" + tail},
      {"everything",
       [](auto& o) {
         o.sendInfo = false;
         o.launchApplication = false;
         o.language = u"DEU";
         o.offerEnabled = true;
         o.displayOffers = true;
         o.setupNameErrorCode = u"Canon X";
         o.openWebPage = u"http://x/?a=1&b=2";
         o.campaign = u"abc";
         o.runApplication = true;
         o.campaignLoaded = true;
         // Installer arguments are copied verbatim, trailing space included, and only when
         // campaignLoaded is true.
         o.installerArgs = u"/_sid:\"5\" /clkid:\"a\"\"b\" ";
         // Quotes inside a value are doubled, and /Log joins its value with "=" where the other
         // options use ":".
         o.log = u"C:\\my \"log\".txt";
         o.uninstallLog = u"u.log";
         o.debug = true;
       },
       head + u" /NoInfoSend /NoLaunchApp /Language:\"DEU\" /AutoCSOffer /DisplayOffers /TestsErrorCode:\"Canon X\""
              u" /OpenWebPage:\"http://x/?a=1&b=2\" /ShowUrl /UrlParams:\"dt=7&dc=Gearwise_abc\" /Campaign:\"abc\""
              u" /RunApplication /_sid:\"5\" /clkid:\"a\"\"b\" " +
           tail + u" /Log=\"C:\\my \"\"log\"\".txt\" /UninstallLog:\"u.log\" /Debug"},
      {"skip after-install page", [](auto& o) {
         // Skipping the after-install page drops /ShowUrl and /UrlParams, so the campaign appears
         // only in /Campaign.
         o.skipAfterInstallPage = true;
         o.campaign = u"abc";
       },
       head + u" /NoCSOffer /Campaign:\"abc\"" + tail},
      {"attribution not loaded", [](auto& o) { o.installerArgs = u"/_sid:\"5\" "; },
       head + u" /NoCSOffer /ShowUrl /UrlParams:\"dt=7&dc=Gearwise\"" + tail},
      {"loaded but empty", [](auto& o) { o.campaignLoaded = true; },
       head + u" /NoCSOffer /ShowUrl /UrlParams:\"dt=7&dc=Gearwise\"" + tail},
      {"empty option values", [](auto& o) {
         // An empty log still emits /Log="", while an empty uninstall log emits a bare
         // /UninstallLog:.
         o.log = u"";
         o.uninstallLog = u"";
       },
       head + u" /NoCSOffer /ShowUrl /UrlParams:\"dt=7&dc=Gearwise\"" + tail + u" /Log=\"\" /UninstallLog:"},
  };
  for (const auto& c : cases) {
    auto options = Minimal();
    c.change(options);
    EXPECT_EQ(stub::BuildFullInstallerCommandLine(options), c.expected) << c.name;
  }
}

TEST(InstallerCommandLine, QuotesInTheSetupPathAndCampaignCannotCloseTheirValue) {
  auto options = Minimal();
  // Doubling the inner quote keeps " /Evil" inside the campaign value instead of starting a new
  // switch.
  options.setupFile = u"C:\\a\"b.exe";
  options.campaign = u"x\" /Evil";
  const auto line = stub::BuildFullInstallerCommandLine(options);
  // rfind at position 0 checks that the line begins with this prefix.
  EXPECT_EQ(line.rfind(u"\"C:\\a\"\"b.exe\" /Execute", 0), 0u);
  EXPECT_NE(line.find(u"/Campaign:\"x\"\" /Evil\""), std::u16string::npos);
}

TEST(InstallerCommandLine, EventNameIsProductTickAndRandomInUpperCaseHex) {
  // Both numbers are printed as eight zero-padded upper-case hex digits.
  EXPECT_EQ(stub::MakeInstallerEventName(0xA, 0xABCDEF), u"Gearwise_0000000A_00ABCDEF");
  EXPECT_EQ(stub::MakeInstallerEventName(0xFFFFFFFF, 0), u"Gearwise_FFFFFFFF_00000000");
}

}  // namespace
