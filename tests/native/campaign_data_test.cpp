#include "Utils/SID/CampaignData.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "Brantwell/Project/CmdLineParams.h"
#include "Project/System/Utils.h"

namespace {

using project::utils::ToUtf8;
using stub::ClassifySource;
using stub::InstallerArgs;
using stub::NormalizeBrowser;
using stub::TCampaignData;

TEST(ClassifySourceTest, Table) {
  const struct {
    std::u16string_view source;
    std::u16string_view expected;
  } cases[] = {
      {u"", u"default"},
      {u"src_speedtest_1", u"speed"},
      {u"src_velis_cnet", u"velis"},            // the first rule that holds decides
      {u"src_speedtest_velis_adwords", u"speed"},
      {u"src_adwords_x-test-b", u"ppc"},       // only the "src_" word up to "-" is classified
      {u"src_gdn_2", u"ppc"},
      {u"src_RMRK", u"ppc"},                   // the word is compared in lower case
      {u"src_cnet_3", u"cnet"},
      {u"src_affiliate_17", u"aff"},
      {u"src_affiliate_pid_7", u"default"},
      {u"src_other-vls-ppc", u"default"},      // a "src_" word without a rule never falls back to the short tags
      {u"x-src_velis", u"velis"},              // the word may start anywhere
      {u"SRC_velis", u"default"},              // "src_" itself is case-exact, and the fallback knows no "velis"
      {u"SRC_vls", u"velis"},
      {u"vls123", u"velis"},
      {u"my_ppc", u"ppc"},
      {u"MY_PPC_VLS", u"velis"},
      {u"affiliate_9", u"aff"},
      {u"affiliate_pid_7", u"default"},
      {u"speedtest", u"default"},              // the long tags count only inside a "src_" word
  };
  for (const auto& c : cases) EXPECT_EQ(ClassifySource(c.source), c.expected) << ToUtf8(c.source);
}

TEST(NormalizeBrowserTest, Table) {
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"Chrome", u"Google Chrome"}, {u"chrome", u"Google Chrome"},    {u"CHROME", u"Google Chrome"},
      {u"Yandex Browser", u"Yandex"}, {u"yandex browser", u"Yandex"},  {u"Firefox", u"Firefox"},
      {u"Chrome ", u"Chrome "},       {u"Google Chrome", u"Google Chrome"}, {u"", u""},
  };
  for (const auto& [browser, expected] : cases) EXPECT_EQ(NormalizeBrowser(browser), expected) << ToUtf8(browser);
}

TEST(InstallerArgsTest, OnlySidGivesTheSidSwitchAndOneSpace) {
  TCampaignData data;
  data.Sid = u"AB12cd34EF";
  EXPECT_EQ(InstallerArgs(data), u"/_sid:\"AB12cd34EF\" ");
}

TEST(InstallerArgsTest, SwitchesInOrderEmptyOnesLeftOut) {
  TCampaignData data;
  data.Sid = u"S";
  data.Auid = u"A";
  data.Clkid = u"C";
  data.Gclid = u"G";
  data.Browser = u"Google Chrome";
  EXPECT_EQ(InstallerArgs(data), u"/_sid:\"S\" /_auid:\"A\" /clkid:\"C\" /gclid:\"G\" /defbrowser:\"Google Chrome\" ");
  data.ClientId = u"I";
  data.Msclkid = u"M";
  EXPECT_EQ(InstallerArgs(data),
            u"/_sid:\"S\" /_auid:\"A\" /clkid:\"C\" /clientId:\"I\" /msclkid:\"M\" /gclid:\"G\" /defbrowser:\"Google Chrome\" ");
  TCampaignData noSid;
  EXPECT_EQ(InstallerArgs(noSid), u"/_sid:\"\" ");
}

TEST(InstallerArgsTest, QuotesInValuesAreDoubled) {
  TCampaignData data;
  data.Sid = u"S";
  data.Clkid = u"x\" /evil:\"y";
  data.Browser = u"\"";
  EXPECT_EQ(InstallerArgs(data), u"/_sid:\"S\" /clkid:\"x\"\" /evil:\"\"y\" /defbrowser:\"\"\"\" ");
}

// What the full installer sees: its command line split and queried the way the vendor's
// command-line class does it. A value must never add a switch or take over another one.
TEST(InstallerArgsTest, HostileValuesCannotInjectSwitches) {
  const std::u16string hostile[] = {
      u"x\" /evil:\"y", u"x\" /evil", u"\"", u"\"\"", u"a\" \"/evil", u"x\\\" /evil:1", u"\" /_sid:\"OTHER",
      std::u16string(u"a\0\" /evil", 9), u"a\r\n/evil", u"\x1f\" /evil",
  };
  for (const auto& value : hostile) {
    TCampaignData data;
    data.Sid = u"S";
    data.Clkid = value;
    data.Gclid = u"G";
    const auto arguments = brantwell::project::SplitCommandLine(u"setup.exe " + InstallerArgs(data));
    std::u16string found;
    EXPECT_FALSE(brantwell::project::ParseStringParam(arguments, u"evil", found)) << ToUtf8(value);
    ASSERT_TRUE(brantwell::project::ParseStringParam(arguments, u"_sid", found));
    EXPECT_EQ(found, u"S") << ToUtf8(value);
    ASSERT_TRUE(brantwell::project::ParseStringParam(arguments, u"gclid", found)) << ToUtf8(value);
    EXPECT_EQ(found, u"G") << ToUtf8(value);
    EXPECT_EQ(arguments.size(), 4u) << ToUtf8(value);  // program, _sid, clkid, gclid
    const std::u16string args = InstallerArgs(data);
    EXPECT_TRUE(std::none_of(args.begin(), args.end(), [](char16_t c) { return c < u' '; })) << ToUtf8(value);
  }
}

}  // namespace
