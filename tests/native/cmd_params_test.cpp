/*
 * Checks command-line handling: splitting a line into arguments, dropping the program name,
 * finding switches and their values, quoting values, switch names, and the base naming rule. The
 * CommandLineTest fixture installs a lambda as the command-line source, and every query reads the
 * line again from that source. TearDown resets the source to nullptr so that no line carries over
 * into the next test. The TEST cases without the fixture call the free functions on argument lists
 * they build themselves.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Brantwell/Project/CmdLineParams.h"
#include "Project/CmdParams.h"
#include "Project/System/Utils.h"

namespace bp = brantwell::project;
using project::utils::ToUtf8;

namespace {

using Args = std::vector<std::u16string>;

class CommandLineTest : public ::testing::Test {
 protected:
  void SetCommandLine(std::u16string line) {
    // The lambda owns a copy of the line and returns it each time the source is read.
    bp::SetCommandLineSource([line = std::move(line)] { return line; });
  }
  // With no source there are no process arguments, as the test that drops the program name shows.
  void TearDown() override { bp::SetCommandLineSource(nullptr); }
};

// An option vocabulary named by the base rule only: its lowest value has no switch name.
enum TBaseOption : uint8_t { boPositional, boSwitch };
// The derived class is passed as the first template argument so that the base can call its
// GetParamName.
class BaseNamedParams : public bp::CmdLineParamsT<BaseNamedParams, TBaseOption> {
 public:
  static std::u16string GetParamName(TBaseOption param) {
    // BaseParamName gets the enum value's own name. It gives the lowest value an empty name, which
    // stands for the positional arguments, and takes the two-letter prefix off the others, so
    // "boSwitch" becomes "Switch".
    return BaseParamName(param, param == boPositional ? u"boPositional" : u"boSwitch");
  }
};

}  // namespace

TEST(SplitCommandLine, FollowsTheRuntimeRules) {
  struct Case {
    std::u16string line;
    Args expected;
  };
  // Quotes group blanks into one argument and are removed. A pair of quotes on its own adds
  // nothing, and a line that is empty or all blanks still gives one empty program name.
  const Case cases[] = {
      {u"prog a b", {u"prog", u"a", u"b"}},
      {u"\"C:\\Program Files\\stub.exe\" /x", {u"C:\\Program Files\\stub.exe", u"/x"}},
      {u"prog \t a\x01" u"b\x1f" u"c  ", {u"prog", u"a", u"b", u"c"}},  // codes 1..32 separate
      {u"prog /Campaign:\"a b\"", {u"prog", u"/Campaign:a b"}},
      {u"prog a\"b c\"d", {u"prog", u"ab cd"}},
      {u"prog \"\" b", {u"prog", u"b"}},          // a stand-alone "" is no argument
      {u"prog a \"\" \"\"\"\" b", {u"prog", u"a", u"b"}},
      {u"prog \"\"x", {u"prog", u"x"}},
      {u"prog x\"\"", {u"prog", u"x"}},
      {u"prog a \"\"\" b c", {u"prog", u"a", u" b c"}},  // pair skipped, the third quote runs to the end
      {u"prog a \"", {u"prog", u"a"}},                  // a lone quote gives an empty argument: the count stops
      {u"prog a", {u"prog", u"a"}},
      {std::u16string(u"prog a\0b", 8), {u"prog", u"a"}},  // NUL ends the command line
      {u"", {u""}},
      {u"   ", {u""}},
  };
  for (const auto& c : cases) EXPECT_EQ(bp::SplitCommandLine(c.line), c.expected) << ToUtf8(c.line);
}

TEST_F(CommandLineTest, ProcessArgumentsDropTheProgramName) {
  SetCommandLine(u"\"C:\\dir with blanks\\stub.exe\" /HideWindow x");
  // The program name is dropped even when it is quoted and contains blanks.
  EXPECT_EQ(bp::ProcessArguments(), (Args{u"/HideWindow", u"x"}));
  bp::SetCommandLineSource(nullptr);
  EXPECT_TRUE(bp::ProcessArguments().empty());
}

TEST_F(CommandLineTest, SwitchPresence) {
  struct Case {
    std::u16string line;
    bool hideWindow;
  };
  // A switch starts with "/" or "-", its name is matched exactly but ignoring case, and ":value"
  // may follow. A bare word or the program name never counts as a switch.
  const Case cases[] = {
      {u"stub.exe /hidewindow", true},   {u"stub.exe -HIDEWINDOW", true}, {u"stub.exe /HideWindow", true},
      {u"stub.exe /HideWindow:1", true}, {u"stub.exe /HideWindowX", false}, {u"stub.exe HideWindow", false},
      {u"stub.exe /Hide", false},        {u"stub.exe / -", false},          {u"stub.exe", false},
      {u"/HideWindow", false},  // the program name is never an option
  };
  for (const auto& c : cases) {
    SetCommandLine(c.line);
    EXPECT_EQ(CmdLineParams::IsExists(cpHideWindow), c.hideWindow) << ToUtf8(c.line);
  }
}

TEST_F(CommandLineTest, SwitchValues) {
  struct Case {
    std::u16string line;
    TCmdParams param;
    bool exists;
    std::u16string value;
  };
  const Case cases[] = {
      {u"s /Campaign:abc", cpCampaign, true, u"abc"},
      {u"s /Campaign:\"a b\"", cpCampaign, true, u"a b"},
      {u"s /Campaign", cpCampaign, true, u""},
      {u"s /Campaign:", cpCampaign, true, u""},
      {u"s /Log /Campaign:abc", cpLog, true, u""},  // a value never carries over from another argument
      {u"s /Campaign:a:b", cpCampaign, true, u"a:b"},
      {u"s /campaign:first -CAMPAIGN:second", cpCampaign, true, u"first"},
      {u"s /HideTrayIcon", cpHideTrayIcon, true, u""},  // the lowest value has its name too
      {u"s /:abc", cpCampaign, false, u""},
      {u"s Campaign:abc", cpCampaign, false, u""},
  };
  for (const auto& c : cases) {
    SetCommandLine(c.line);
    // Starting from "stale" shows that ParseStringParam always overwrites the value, with empty
    // text when the switch is missing or has no value.
    std::u16string value = u"stale";
    EXPECT_EQ(CmdLineParams::ParseStringParam(c.param, value), c.exists) << ToUtf8(c.line);
    EXPECT_EQ(value, c.value) << ToUtf8(c.line);
    // GetValue gives the same text that ParseStringParam stores.
    EXPECT_EQ(CmdLineParams::GetValue(c.param), c.value) << ToUtf8(c.line);
  }
}

// Quotes reach a value only in an argument list that kept them.
TEST(ParseStringParam, RemovesOnePairOfEnclosingQuotes) {
  // One enclosing pair is removed and doubled inner quotes become one quote. Text after the
  // closing quote is dropped, a value that does not start with a quote keeps its quotes, and an
  // opening quote with no closing one stays.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"/Campaign:\"a b\"", u"a b"},    {u"/Campaign:\"a\"\"b\"", u"a\"b"}, {u"/Campaign:\"\"", u""},
      {u"/Campaign:\"a\"tail", u"a"},    {u"/Campaign:x\"y\"", u"x\"y\""},   {u"/Campaign:\"open", u"\"open"},
  };
  for (const auto& [argument, expected] : cases) {
    std::u16string value;
    EXPECT_TRUE(bp::ParseStringParam({argument}, u"Campaign", value)) << ToUtf8(argument);
    EXPECT_EQ(value, expected) << ToUtf8(argument);
  }
}

TEST(FormatSwitch, QuotesValuesAndRoundTrips) {
  EXPECT_EQ(CmdLineParams::GetAsString(cpExecute), u"/Execute");
  EXPECT_EQ(CmdLineParams::GetAsString(cpBuildType, u""), u"/BuildType:");
  EXPECT_EQ(CmdLineParams::GetAsString(cpCampaign, u"a b"), u"/Campaign:\"a b\"");
  // Inner quotes are doubled and the whole value is wrapped in quotes, as the round trip below
  // needs.
  EXPECT_EQ(CmdLineParams::GetAsString(cpCampaign, u"say \"hi\""), u"/Campaign:\"say \"\"hi\"\"\"");

  // Each formatted switch goes to ParseStringParam as a single argument, without SplitCommandLine,
  // and must give back the value it was made from.
  for (const std::u16string value : {u"plain", u"a b", u"\"", u"x\"\"y", u"a:b"}) {
    std::u16string parsed;
    ASSERT_TRUE(bp::ParseStringParam({CmdLineParams::GetAsString(cpCampaign, value)}, u"Campaign", parsed));
    EXPECT_EQ(parsed, value) << ToUtf8(value);
  }
}

TEST(CmdParamNames, EveryOptionHasItsOwnSwitchName) {
  EXPECT_EQ(CmdLineParams::GetParamName(cpHideTrayIcon), u"HideTrayIcon");
  EXPECT_EQ(CmdLineParams::GetParamName(cpTestsErrorCode), u"TestsErrorCode");
  EXPECT_EQ(CmdLineParams::GetParamName(cpStub_theme), u"Stub_theme");
  EXPECT_EQ(CmdLineParams::GetParamName(cpFromStubInstall), u"FromStubInstall");
  EXPECT_EQ(CmdLineParams::GetParamName(cpTestQA), u"TestQA");
  EXPECT_EQ(CmdLineParams::GetParamName(cpDebug), u"Debug");
  // A value past cpDebug has no name.
  EXPECT_EQ(CmdParamValueName(static_cast<TCmdParams>(cpDebug + 1)), u"");

  std::set<std::u16string> upperNames;
  // The loop runs from cpHideTrayIcon to cpDebug, 31 values. Each switch name must be its value
  // name without "cp", and the 31 upper-cased names must all differ.
  for (int i = cpHideTrayIcon; i <= cpDebug; ++i) {
    const auto param = static_cast<TCmdParams>(i);
    const auto valueName = CmdParamValueName(param);
    ASSERT_EQ(valueName.substr(0, 2), u"cp") << i;
    EXPECT_EQ(CmdLineParams::GetParamName(param), valueName.substr(2));
    upperNames.insert(project::utils::AsciiUpper(valueName));
  }
  EXPECT_EQ(upperNames.size(), 31u);  // switches match without case, so names must differ beyond it
}

TEST_F(CommandLineTest, BaseNamingJoinsPositionalArgumentsForTheLowestValue) {
  EXPECT_EQ(BaseNamedParams::GetParamName(boPositional), u"");
  EXPECT_EQ(BaseNamedParams::GetParamName(boSwitch), u"Switch");
  EXPECT_EQ(BaseNamedParams::GetAsString(boPositional), u"");
  EXPECT_EQ(BaseNamedParams::GetAsString(boPositional, u"as is"), u"as is");

  SetCommandLine(u"stub.exe  first /Switch:v second -x \"third one\"");
  // Non-switch arguments are joined with one space each; "/Switch:v" and "-x" are left out, and
  // the quoted argument adds its text without the quotes.
  EXPECT_EQ(BaseNamedParams::GetValue(boPositional), u"first second third one");
  EXPECT_EQ(BaseNamedParams::GetValue(boSwitch), u"v");

  SetCommandLine(u"stub.exe /Switch -x");
  // With no positional argument, the lowest value does not exist.
  EXPECT_FALSE(BaseNamedParams::IsExists(boPositional));

  std::u16string value;
  // The first argument is the program name and is skipped; the blanks around " padded " are
  // trimmed, and "/s" is a switch, so only "padded" is left.
  EXPECT_TRUE(bp::ParseStringParam({u"", u" padded ", u"/s"}, u"", value));
  EXPECT_EQ(value, u"padded");
}
