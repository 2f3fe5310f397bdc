#include "Utils/SID/ReplyParser.h"

#include <gtest/gtest.h>

namespace {

using stub::ParseCampaignReply;
using stub::ParseUserDataReply;
using stub::TCampaignData;

TEST(ParseCampaignReplyTest, RejectsEveryFailureFormAndChangesNothing) {
  const struct {
    const char* why;
    const char* reply;
  } cases[] = {
      {"empty", ""},
      {"not JSON", "<html>502</html>"},
      {"truncated", R"({"success":1,"data":{"clkid":"c")"},
      {"trailing garbage", R"({"success":1,"data":{}} x)"},
      {"array", R"([{"success":1,"data":{}}])"},
      {"success missing", R"({"data":{"clkid":"c"}})"},
      {"success true", R"({"success":true,"data":{"clkid":"c"}})"},
      {"success string", R"({"success":"1","data":{"clkid":"c"}})"},
      {"success zero", R"({"success":0,"data":{"clkid":"c"}})"},
      {"success float", R"({"success":1.0,"data":{"clkid":"c"}})"},
      {"success beyond 64 bits", R"({"success":18446744073709551616,"data":{"clkid":"c"}})"},
      {"success null", R"({"success":null,"data":{"clkid":"c"}})"},
      {"data missing", R"({"success":1})"},
      {"data string", R"({"success":1,"data":"clkid"})"},
      {"data array", R"({"success":1,"data":[{"clkid":"c"}]})"},
      {"data null", R"({"success":1,"data":null})"},
  };
  for (const auto& c : cases) {
    TCampaignData data;
    data.Sid = u"S";
    data.Clkid = u"before";
    EXPECT_FALSE(ParseCampaignReply(c.reply, data)) << c.why;
    EXPECT_EQ(data.Clkid, u"before") << c.why;
    EXPECT_FALSE(data.Loaded) << c.why;
    EXPECT_EQ(data.InstallerArgs, u"") << c.why;
  }
}

TEST(ParseCampaignReplyTest, ReadsEveryField) {
  TCampaignData data;
  data.Sid = u"AB12cd34EF";
  ASSERT_TRUE(ParseCampaignReply(R"({"success":-3,"extra":[1,2],"data":{
      "clkid":"c1","clientId":"123.456","browser":"chrome","auid":"a\u00e9","msclkid":"m",
      "gclid":"g","urlsubfolder":"/beta","ignored":{"x":1},
      "marker":{"src":"src_adwords_x-test","test":"b","all":["one",2,null,"",{"x":"y"},"two"]}}})",
                                 data));
  EXPECT_TRUE(data.Loaded);
  EXPECT_EQ(data.Clkid, u"c1");
  EXPECT_EQ(data.ClientId, u"123.456");
  EXPECT_EQ(data.Browser, u"Google Chrome");
  EXPECT_EQ(data.Auid, u"a\u00e9");
  EXPECT_EQ(data.Msclkid, u"m");
  EXPECT_EQ(data.Gclid, u"g");
  EXPECT_EQ(data.DataUrlSubfolder, u"/beta");
  // Only string items of "all" are joined; an empty one adds no "-".
  EXPECT_EQ(data.Src, u"src_adwords_x-test-b-one-two");
  EXPECT_EQ(data.CampaignClass, u"ppc");
  EXPECT_EQ(data.InstallerArgs, u"/_sid:\"AB12cd34EF\" /_auid:\"a\u00e9\" /clkid:\"c1\" /clientId:\"123.456\" "
                                u"/msclkid:\"m\" /gclid:\"g\" /defbrowser:\"Google Chrome\" ");
}

TEST(ParseCampaignReplyTest, ScalarsAreReadAsText) {
  TCampaignData data;
  ASSERT_TRUE(ParseCampaignReply(
      R"({"success":1,"data":{"clkid":12345678901,"clientId":1.5,"auid":true,"msclkid":null,"gclid":[1],"browser":{}}})",
      data));
  EXPECT_EQ(data.Clkid, u"12345678901");
  EXPECT_EQ(data.ClientId, u"1.5");
  EXPECT_EQ(data.Auid, u"true");
  EXPECT_EQ(data.Msclkid, u"");
  EXPECT_EQ(data.Gclid, u"");
  EXPECT_EQ(data.Browser, u"");
}

// A number is read as the reply wrote it: converting it to a double and back would round a long
// identifier ("1234567890.1234567891" would become "1234567890.1234567").
TEST(ParseCampaignReplyTest, NumbersKeepTheirWrittenText) {
  const struct {
    const char* number;
    std::u16string_view text;
  } cases[] = {
      {"1234567890.1234567891", u"1234567890.1234567891"},
      {"18446744073709551616", u"18446744073709551616"},  // beyond 64 bits
      {"-9223372036854775808", u"-9223372036854775808"},
      {"1.50", u"1.50"},
      {"1E+2", u"1E+2"},
      {"-0", u"0"},
  };
  for (const auto& c : cases) {
    TCampaignData data;
    const std::string reply = std::string(R"({"success":1,"data":{"clientId":)") + c.number + "}}";
    ASSERT_TRUE(ParseCampaignReply(reply, data)) << c.number;
    EXPECT_EQ(data.ClientId, c.text) << c.number;
  }
  // Still too large for a double: the reply is not accepted.
  TCampaignData data;
  EXPECT_FALSE(ParseCampaignReply(R"({"success":1,"data":{"clientId":1e400}})", data));
}

// Of several members with one name the first counts, at every level that is read.
TEST(ParseCampaignReplyTest, FirstOfSeveralMembersCounts) {
  TCampaignData data;
  EXPECT_FALSE(ParseCampaignReply(R"({"success":0,"success":1,"data":{}})", data));
  EXPECT_FALSE(ParseCampaignReply(R"({"success":1,"data":5,"data":{"clkid":"c"}})", data));
  ASSERT_TRUE(ParseCampaignReply(
      R"({"success":1,"data":{"clkid":"a","clkid":"b","marker":{"src":"src_ppc","all":["x"],"all":["y"],"src":"z"},)"
      R"("marker":{"src":"w"}},"data":{"clkid":"d"}})",
      data));
  EXPECT_EQ(data.Clkid, u"a");
  EXPECT_EQ(data.Src, u"src_ppc-x");
  EXPECT_EQ(ParseUserDataReply(R"({"success":1,"sid":"A","sid":"B"})"), u"A");
}

// A NUL would cut the full installer's command line after the value (the event name and /Log with
// it), a line break would split an analytics hit: no service value keeps a control character.
TEST(ParseCampaignReplyTest, ControlCharactersAreDropped) {
  TCampaignData data;
  data.Sid = u"S";
  ASSERT_TRUE(ParseCampaignReply(R"({"success":1,"data":{"clkid":"a\u0000b","clientId":"1\r\n2\t3",)"
                                 R"("gclid":"\u001f","urlsubfolder":"/x\ny","marker":{"src":"src_\u0007ppc","all":["\u0001z"]}}})",
                                 data));
  EXPECT_EQ(data.Clkid, u"ab");
  EXPECT_EQ(data.ClientId, u"123");
  EXPECT_EQ(data.Gclid, u"");
  EXPECT_EQ(data.DataUrlSubfolder, u"/xy");
  EXPECT_EQ(data.Src, u"src_ppc-z");
  EXPECT_EQ(data.InstallerArgs, u"/_sid:\"S\" /clkid:\"ab\" /clientId:\"123\" ");
  EXPECT_EQ(ParseUserDataReply(R"({"success":1,"sid":"AB\u0000CD"})"), u"ABCD");
}

TEST(ParseCampaignReplyTest, MarkerForms) {
  const struct {
    const char* marker;
    std::u16string_view src;
    std::u16string_view campaignClass;
  } cases[] = {
      {R"(null)", u"", u"default"},
      {R"("src_velis")", u"", u"default"},  // not an object: no source
      {R"({})", u"", u"default"},
      {R"({"src":"vls1"})", u"vls1", u"velis"},
      {R"({"test":"t"})", u"t", u"default"},
      {R"({"src":"","test":"t","all":["a"]})", u"t-a", u"default"},
      {R"({"src":"src_cnet","all":"not an array"})", u"src_cnet", u"cnet"},
      {R"({"src":7,"test":false})", u"7-false", u"default"},
  };
  for (const auto& c : cases) {
    TCampaignData data;
    const std::string reply = std::string(R"({"success":1,"data":{"marker":)") + c.marker + "}}";
    ASSERT_TRUE(ParseCampaignReply(reply, data)) << c.marker;
    EXPECT_EQ(data.Src, c.src) << c.marker;
    EXPECT_EQ(data.CampaignClass, c.campaignClass) << c.marker;
  }
  TCampaignData noMarker;
  ASSERT_TRUE(ParseCampaignReply(R"({"success":1,"data":{}})", noMarker));
  EXPECT_EQ(noMarker.Src, u"");
  EXPECT_EQ(noMarker.CampaignClass, u"default");
}

TEST(ParseCampaignReplyTest, DeepNestingIsRejectedWithoutExhaustingTheStack) {
  TCampaignData data;
  const std::string deep = R"({"success":1,"data":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
  EXPECT_FALSE(ParseCampaignReply(deep, data));
}

TEST(ParseUserDataReplyTest, Forms) {
  EXPECT_EQ(ParseUserDataReply(R"({"success":1,"sid":"AB12cd34EF"})"), u"AB12cd34EF");
  EXPECT_EQ(ParseUserDataReply(R"({"success":2,"sid":1234567890})"), u"1234567890");
  EXPECT_EQ(ParseUserDataReply(R"({"success":1})"), u"");
  EXPECT_EQ(ParseUserDataReply(R"({"success":true,"sid":"AB12cd34EF"})"), std::nullopt);
  EXPECT_EQ(ParseUserDataReply(R"({"success":"1","sid":"AB12cd34EF"})"), std::nullopt);
  EXPECT_EQ(ParseUserDataReply(R"({"success":0,"sid":"AB12cd34EF"})"), std::nullopt);
  EXPECT_EQ(ParseUserDataReply(R"({"sid":"AB12cd34EF"})"), std::nullopt);
  EXPECT_EQ(ParseUserDataReply("not json"), std::nullopt);
}

}  // namespace
