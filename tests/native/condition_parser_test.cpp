#include "Project/System/SimpleParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Project/System/IgnoreCaseReplace.h"
#include "Project/System/LocaleNumber.h"
#include "Project/System/LocaleUpper.h"
#include "Project/System/Utils.h"
#include "fakes/LanguageResources.h"

using project::system::FloatToText;
using project::system::ReplaceAllIgnoreCase;
using project::system::TConditionParser;
using project::system::TryTextToFloat;
using project::system::TSimpleConditionParser;
using project::utils::FromUtf8;
using project::utils::ToUtf8;

namespace {

struct Param {
  const char* name;
  const char* value;
};

struct ParseCase {
  const char* input;
  const char* expected;
  std::vector<Param> params = {};
};

// A locale with a decimal comma whose collation ignores letter case, so that it differs from the
// invariant one in both respects.
class CommaCaseBlindLocale final : public platform::ILocaleFormat {
 public:
  char16_t DecimalSeparator() const override { return u','; }
  int CompareText(std::u16string_view a, std::u16string_view b) const override {
    return project::system::LocaleUpperCase(a).compare(project::system::LocaleUpperCase(b));
  }
};

std::string Parse(TConditionParser& parser, const std::string& text) {
  return ToUtf8(parser.Parse(FromUtf8(text)));
}

std::string ParseWith(const std::vector<Param>& params, const std::string& text) {
  TConditionParser parser;
  for (const auto& param : params) parser.AddParam(FromUtf8(param.name), FromUtf8(param.value));
  return Parse(parser, text);
}

void ExpectCases(const std::vector<ParseCase>& cases) {
  for (const auto& c : cases) EXPECT_EQ(ParseWith(c.params, c.input), c.expected) << "input: " << c.input;
}

std::string Repeat(const std::string& piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// Parses and asserts that it came back quickly, whatever the outcome.
std::string ParseBounded(TConditionParser& parser, const std::string& text) {
  const auto started = std::chrono::steady_clock::now();
  std::string result = Parse(parser, text);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  return result;
}

TEST(ConditionParserTest, ArithmeticOnNumbers) {
  ExpectCases({
      {"[OUT 2 + 3]", "5"},
      {"[OUT 7 / 2]", "3.5"},
      {"[OUT 1 / 0]", "0"},
      {"[OUT 5 / '-1']", "0"},  // a negative divisor gives 0 too
      {"[OUT 2 * x]", "0"},
      {"[OUT 5 - 3 + 1]", "3"},
      {"[OUT 10 / 4 * 2]", "5"},  // left to right
      {"[OUT '0.1' + '0.2']", "0.3"},
      {"[OUT '-3' + 1]", "-2"},
      {"[OUT 1 / 3]", "0.333333333333333"},
      {"[OUT 1e3 + 1]", "1001"},
      {"[OUT 1e3]", "1E3"},  // a literal keeps its (upper-cased) text
      {"[OUT '1e20' * 1]", "1e+20"},
      {"[OUT 5-3]", "0"},  // one word, a name nobody set
      {"a [OUT 1 + 1] b [OUT 2 * 2] c", "a 2 b 4 c"},
  });
}

TEST(ConditionParserTest, TextOperandsAndNameLookup) {
  ExpectCases({
      {"[OUT a + b]", "xy", {{"A", "x"}, {"B", "y"}}},
      {"[OUT a - b]", "Hell Wrld", {{"A", "Hello World"}, {"B", "O"}}},  // removal ignores case
      {"[OUT a - b]", "abc", {{"A", "abc"}, {"B", ""}}},
      {"[OUT a * 2]", "0", {{"A", "x"}}},
      {"[OUT a / 2]", "0", {{"A", "x"}}},
      {"[OUT 'abc' + 'def']", "0"},  // quoted texts that are not numbers are names too: 0 + 0
      {"[OUT \"name\"]", "v", {{"NAME", "v"}}},
      {"[OUT '']", ""},
      {"[OUT a + 1]", "3", {{"A", "2"}}},  // a parameter's text is a number when it reads as one
  });
}

TEST(ConditionParserTest, Comparisons) {
  ExpectCases({
      {"[OUT 1 = 1]", "1"},
      {"[OUT 1 == 1]", "1"},
      {"[OUT 2 > 10]", "0"},  // as numbers, not as texts
      {"[OUT '2' > '10']", "0"},
      {"[OUT 1 <> 2]", "1"},
      {"[OUT 1 != 1]", "0"},
      {"[OUT 2 >= 2]", "1"},
      {"[OUT 2 <= 1]", "0"},
      {"[OUT 1 < '1.5']", "1"},
      {"[OUT a < b]", "1", {{"A", "abc"}, {"B", "abd"}}},
      {"[OUT a = b]", "0", {{"A", "abc"}, {"B", "ABC"}}},
  });
}

TEST(ConditionParserTest, LocaleDecidesNumbersAndCollation) {
  CommaCaseBlindLocale locale;
  TConditionParser parser(&locale);
  parser.AddParam(u"A", u"abc");
  parser.AddParam(u"B", u"ABC");
  EXPECT_EQ(Parse(parser, "[OUT 7 / 2]"), "3,5");
  EXPECT_EQ(Parse(parser, "[OUT '1,5' + 1]"), "2,5");
  EXPECT_EQ(Parse(parser, "[OUT '1.5' + 1]"), "1");  // not a number here: a name, "0"
  // Equality follows the collation, inequality compares code units.
  EXPECT_EQ(Parse(parser, "[OUT a = b][OUT a != b]"), "11");
}

TEST(ConditionParserTest, LogicAndNotWithoutPrecedence) {
  ExpectCases({
      {"[OUT 1 && 0][OUT 1 || 0][OUT 1 and 1][OUT 0 OR 0]", "0110"},
      {"[OUT !0][OUT not 1][OUT !(1 && 0)][OUT !!5]", "1011"},
      {"[OUT a || b && c]", "0", {{"A", "1"}}},
      {"[OUT a && !b || c]", "0", {{"C", "1"}}},  // NOT takes "b || c"
      {"[OUT !a && b]", "1", {{"B", "1"}}},       // a leading NOT takes only its operand
      {"[OUT (a || b) && (c)]", "0", {{"A", "1"}}},
      {"[OUT ((((((((1))))))))]", "1"},
      {"[OUT]", ""},
      {"[OUT ()]", ""},
      {"[OUT 1 + ()]", "1"},
  });
}

TEST(ConditionParserTest, MalformedStatementsStayAndProcessingGoesOn) {
  ExpectCases({
      {"[OUT 1 +] [OUT 2]", "[OUT 1 +] 2"},
      {"[OUT 1)] [OUT 2]", "[OUT 1)] 2"},
      {"[OUT (1] [OUT 2]", "[OUT (1] 2"},
      {"[OUT 1 2] [OUT 2]", "[OUT 1 2] 2"},
      {"[OUT 1 & 2] [OUT 1 | 2] [OUT 2]", "[OUT 1 & 2] [OUT 1 | 2] 2"},
      {"[OUT and] [OUT 1 not 1] [OUT -3] [OUT 2]", "[OUT and] [OUT 1 not 1] [OUT -3] 2"},
      {"[OUT [OUT 1]", "[OUT 1"},
      {"[ OUT 1] [out 1]", "[ OUT 1] 1"},  // the keyword must follow the bracket
      {"[OUT 2] [OUT 1 + 1", "2 [OUT 1 + 1"},
      {"[OUT", "[OUT"},
      {"[", "["},
      {"[messages]\r\nKEY = 1\r\n[Hashes]\r\n", "[messages]\r\nKEY = 1\r\n[Hashes]\r\n"},
  });
}

TEST(ConditionParserTest, IfBlocks) {
  const std::vector<Param> hidden = {{"CmdHideTrayIcon", "1"}};
  ExpectCases({
      {"[IF CmdHideTrayIcon]A[ELSE]B[/IF]", "A", hidden},
      {"[if cmdhidetrayicon]A[else]B[/if]", "A", hidden},
      {"[IF CmdHideTrayIcon]A[ELSE]B[/IF]", "B"},
      {"[IF 0]x[/IF]", ""},
      {"[IF 1]  x  [/IF]", "  x"},
      {"[IF 1] \r\n\t [/IF]", ""},
      {"[IF 0]x[ELSE]  [/IF]y", "y"},
      {"a[IF 1]b[/IF]c", "abc"},
      {"[IF]x[ELSE]y[/IF]", "y"},
      {"[IF 1 = 1 && 2 > 1]yes[ELSE]no[/IF]", "no"},  // ((1 = 1) && 2) > 1
      {"[IF 1]a[IF 0]b[ELSE]c[/IF]d[/IF]", "acd"},
      {"[IF 0]a[IF 1]b[ELSE]c[/IF]d[ELSE]e[/IF]", "e"},
      {"[IF 0]a[ELSE]b[ELSE]c[/IF]", "b[ELSE]c"},    // a second ELSE is just text
      {"[IF 1]a[/IF ]b[/IF]", "a[/IF ]b"},          // only [/IF] without blanks closes
      {"[IF 1]a[IF]b[/IF]c[/IF]", "a"},             // a bare [IF] opens no nested block
      {"[IF 1][OUT 2 + 2][/IF]", "4"},
      {"[IF 1]1[/IF][IF 0]2[/IF][IF 1]3[/IF]", "13"},
      {"[ELSE] [/IF] x", "[ELSE] [/IF] x"},
      {"[IF (1]x[/IF]", "[IF (1]x[/IF]"},
  });
}

TEST(ConditionParserTest, UnclosedIfStopsAllLaterStatementsButNotPlaceholders) {
  ExpectCases({
      {"[OUT 1][IF 1]a[OUT 2][ELSE]b", "1[IF 1]a[OUT 2][ELSE]b"},
      {"[IF 1]a [#P#]", "[IF 1]a v", {{"P", "v"}}},
      {"[IF 1]", "[IF 1]"},
  });
}

TEST(ConditionParserTest, Variables) {
  ExpectCases({
      {"[VAR X = 5][OUT X + 1]", "6"},
      {"[VAR X = 5]x=[#x#]", "x=5"},
      {"[VAR X = 1][VAR X = x + 1][VAR Y = x * 10][OUT y]", "20"},
      {"[VAR 'my name' = 2][#MY NAME#]", "2"},
      {"[VAR X = ]<[#X#]>", "<>"},
      {"[VAR = 5] [VAR X 5] [VAR X = 1 +]", "[VAR = 5] [VAR X 5] [VAR X = 1 +]"},
      {"[IF 1][VAR X = 3][/IF][OUT x]", "3"},
      {"[VAR A = 5][#A#] [OUT a]", "p p", {{"A", "p"}}},  // a parameter wins over a variable
  });
}

TEST(ConditionParserTest, VariablesLastOneParse) {
  TConditionParser parser;
  EXPECT_EQ(Parse(parser, "[VAR X = 5]"), "");
  EXPECT_EQ(Parse(parser, "[OUT X] [#X#]"), "0 [#X#]");
}

TEST(ConditionParserTest, Placeholders) {
  ExpectCases({
      {"[#p#] and [#P#] and [#p#]", "v and v and v", {{"p", "v"}}},
      {"[#Q#] stays", "[#Q#] stays", {{"P", "v"}}},
      {"[#P#]", "[#P#]", {{"P", "[#P#]"}}},  // an inserted value is not searched again
      {"[#P1#]", "x", {{"P1", "[#P2#]"}, {"P2", "x"}}},
      {"[#E#]|", "|", {{"E", ""}}},
      {"no statements, no placeholders", "no statements, no placeholders", {{"P", "v"}}},
  });
}

TEST(ConditionParserTest, BaseParserReplacesListedNamesFromVariables) {
  TSimpleConditionParser parser;
  const std::vector<std::u16string> names = {u"FOO", u"BAR"};
  // A listed name that no variable holds still reads as "0".
  EXPECT_EQ(parser.Parse(u"[VAR BAR = 2][#foo#][#bar#]", names), u"02");
}

TEST(ConditionParserTest, ParameterRegistration) {
  TConditionParser parser;
  parser.AddParam(u"Url_Link", u"first");
  parser.AddParam(u"url_link", u"shadowed");
  parser.ReplaceParam(u"URL_LINK", u"second");
  parser.ReplaceParam(u"NewOne", u"added");
  EXPECT_EQ(parser.GetParamNames(), (std::vector<std::u16string>{u"URL_LINK", u"URL_LINK", u"NEWONE"}));
  EXPECT_EQ(parser.Parse(u"[#url_link#] [#NEWONE#]"), u"second added");

  std::u16string value;
  bool found = false;
  EXPECT_TRUE(parser.GetParamValue(u"URL_LINK", value, found));
  EXPECT_TRUE(found);
  EXPECT_EQ(value, u"second");
  // Look-ups are exact: callers pass upper case.
  EXPECT_FALSE(parser.GetParamValue(u"url_link", value, found));
  EXPECT_TRUE(found);
  EXPECT_EQ(value, u"0");
}

TEST(ConditionParserTest, DeepNestingEndsProcessingInsteadOfTheStack) {
  TConditionParser parser;
  // Within the bounds nesting works as usual.
  EXPECT_EQ(ParseBounded(parser, "[OUT " + Repeat("(", 100) + "1" + Repeat(")", 100) + "]"), "1");
  EXPECT_EQ(ParseBounded(parser, Repeat("[IF 1]", 40) + "x" + Repeat("[/IF]", 40)), "x");
  // Beyond them the text comes back as far as it was processed.
  for (const std::string& deep : {"[OUT 1][OUT " + Repeat("(", 100000) + "1" + Repeat(")", 100000) + "]",
                                  "[OUT 1][OUT " + Repeat("!", 100000) + "1]",
                                  "[OUT 1][OUT 1" + Repeat(" && !1", 50000) + "]",
                                  "[OUT 1]" + Repeat("[IF 1]", 2000) + "x" + Repeat("[/IF]", 2000)}) {
    const std::string result = ParseBounded(parser, deep);
    EXPECT_EQ(result, "1" + deep.substr(7)) << deep.substr(0, 40);
  }
}

TEST(ConditionParserTest, RunawayTextsAreCutOff) {
  // Each VAR doubles the value: unbounded, this would need 2^60 characters.
  TConditionParser parser;
  const std::string doubling = "[VAR X = 1]" + Repeat("[VAR X = x + x]", 60) + "[OUT x]";
  EXPECT_LT(ParseBounded(parser, doubling).size(), size_t{64} << 20);

  // A parameter that brings its own IF block back on every pass.
  TConditionParser looping;
  looping.AddParam(u"A", u"[IF 1][/IF][OUT a]");
  ParseBounded(looping, "[OUT a][IF 1][/IF]");

  // An arithmetic overflow ends the Parse like an exception: earlier work stays, placeholders too.
  parser.AddParam(u"P", u"v");
  EXPECT_EQ(Parse(parser, "[OUT 1][OUT '1e308' * 10][OUT 2][#P#]"), "1[OUT '1e308' * 10][OUT 2][#P#]");
}

TEST(ConditionParserTest, ManyBlocksStayWithinTheBounds) {
  TConditionParser parser;
  EXPECT_EQ(ParseBounded(parser, Repeat("[IF 1]a[/IF]", 3000)), Repeat("a", 3000));
  EXPECT_EQ(ParseBounded(parser, Repeat("[IF 0]a[ELSE]b[/IF] ", 2000)), Repeat("b ", 2000));
}

// A language table whose IF blocks are spread through it, one on every line, and what it must expand to.
std::pair<std::u16string, std::u16string> ManyIfTable(size_t blocks) {
  std::string table = "; table\r\n[Strings]\r\n";
  std::string expanded = table;
  for (size_t i = 0; i < blocks; ++i) {
    const std::string key = "M" + std::to_string(i);
    table += key + " = [IF CmdHideTrayIcon]A[ELSE]Go [#URL#][/IF]\r\n";
    expanded += key + " = Go http://x/\r\n";
  }
  return {FromUtf8(table), FromUtf8(expanded)};
}

// Every pass starts over at the top, so a table costs its length for each block: the bounds must let
// large tables through whole: 35 KB with 700 blocks, one on every line; ten times the largest shipped
// table with blocks spread through it.
TEST(ConditionParserTest, LargeTablesWithManyBlocksExpandCompletely) {
  TConditionParser parser;
  parser.AddParam(u"URL", u"http://x/");
  const auto [table, expanded] = ManyIfTable(700);
  EXPECT_TRUE(parser.Parse(table) == expanded);

  std::u16string largest;
  for (const char* code : {"ENU", "ESP", "DEU", "FRA", "ITA", "PTB"}) {
    const std::u16string text = fakes::ReadRepositoryText(std::string("res/lang/LANGUAGE_TABLE_") + code + ".txt");
    if (text.size() > largest.size()) largest = text;
  }
  std::u16string tenTimes;
  for (int copy = 0; copy < 10; ++copy)
    for (size_t line = 0, at = 0; at < largest.size(); ++line) {
      const size_t end = std::min(largest.find(u'\n', at), largest.size());
      tenTimes += largest.substr(at, end - at);
      if (line % 2 == 0) tenTimes += u" [IF CmdHideTrayIcon]A[ELSE]B[/IF]";
      tenTimes += u'\n';
      at = end + 1;
    }
  const std::u16string result = parser.Parse(tenTimes);
  EXPECT_EQ(result.find(u"[IF"), std::u16string::npos);
  EXPECT_GT(result.size(), largest.size() * 10);
}

// The work budget stops growing with the text: however long a hostile text is, it stops after the
// same amount of work; a short one much earlier.
TEST(ConditionLimitsTest, TheWorkBudgetHasAFixedCap) {
  using project::system::TConditionLimits;
  for (const size_t length : {size_t{1} << 20, size_t{1} << 30, std::numeric_limits<size_t>::max()}) {
    TConditionLimits limits(length);
    EXPECT_TRUE(limits.CountWork(TConditionLimits::kWorkBudget));
    EXPECT_FALSE(limits.CountWork(1)) << length;
    EXPECT_TRUE(limits.Aborted());
  }
  TConditionLimits shortText(4096);
  EXPECT_FALSE(shortText.CountWork(TConditionLimits::kWorkBudget / 8));
}

// Nesting stops at its depth, and once any bound is passed the Parse stays aborted: no later step
// is allowed, however small.
TEST(ConditionLimitsTest, TheDeepestNestingAbortsForGood) {
  using project::system::TConditionLimits;
  TConditionLimits limits(64);
  std::function<int(int)> enter = [&](int depth) {
    const auto level = limits.EnterBlock();
    return level ? enter(depth + 1) : depth;
  };
  EXPECT_EQ(enter(0), TConditionLimits::kMaxBlockDepth);
  EXPECT_TRUE(limits.Aborted());
  EXPECT_FALSE(limits.CountWork(0));
  EXPECT_FALSE(limits.CountPass());
  EXPECT_FALSE(limits.CheckLength(0));
  EXPECT_FALSE(limits.EnterExpression());
}

TEST(ConditionNumberTest, ReadsOnlyPlainDecimalText) {
  const struct {
    const char16_t* text;
    bool isNumber;
    double value;
  } cases[] = {
      {u"1", true, 1},      {u"+1", true, 1},     {u"-1.5", true, -1.5}, {u"1e5", true, 1e5},
      {u"2E-3", true, 2e-3}, {u"007", true, 7},   {u"1.", false, 0},     {u".5", false, 0},
      {u"1e", false, 0},    {u"0x10", false, 0},  {u"inf", false, 0},    {u"nan", false, 0},
      {u" 1", false, 0},    {u"1 ", false, 0},    {u"", false, 0},       {u"-", false, 0},
      {u"1e999", false, 0}, {u"1,5", false, 0},   {u"1.5.2", false, 0},  {u"\uFF11", false, 0},
  };
  for (const auto& c : cases) {
    double value = 0;
    EXPECT_EQ(TryTextToFloat(c.text, u'.', value), c.isNumber) << ToUtf8(c.text);
    if (c.isNumber) {
      EXPECT_DOUBLE_EQ(value, c.value) << ToUtf8(c.text);
    }
  }
  double value = 0;
  EXPECT_TRUE(TryTextToFloat(u"1,5", u',', value));
  EXPECT_DOUBLE_EQ(value, 1.5);
  EXPECT_FALSE(TryTextToFloat(u"1.5", u',', value));
}

TEST(ConditionNumberTest, WritesTheShortestFormWithFifteenDigits) {
  EXPECT_EQ(FloatToText(3.5, u'.'), u"3.5");
  EXPECT_EQ(FloatToText(3.5, u','), u"3,5");
  EXPECT_EQ(FloatToText(100, u'.'), u"100");
  EXPECT_EQ(FloatToText(0.1 + 0.2, u'.'), u"0.3");
  EXPECT_EQ(FloatToText(2.0 / 3.0, u'.'), u"0.666666666666667");
  EXPECT_EQ(FloatToText(-0.0, u'.'), u"0");
  EXPECT_EQ(FloatToText(123456789012345678.0, u'.'), u"1.23456789012346e+17");
}

TEST(ConditionTextReplaceTest, ReplacesEveryOccurrenceIgnoringCase) {
  EXPECT_EQ(ReplaceAllIgnoreCase(u"xAbAbAby", u"abab", u"-"), u"x-Aby");
  EXPECT_EQ(ReplaceAllIgnoreCase(u"aaaab", u"aaab", u"-"), u"a-");  // restart inside a partial match
  EXPECT_EQ(ReplaceAllIgnoreCase(u"[#Ä#] [#ä#]", u"[#ä#]", u"v"), u"v v");
  EXPECT_EQ(ReplaceAllIgnoreCase(u"abc", u"", u"-"), u"abc");
  EXPECT_EQ(ReplaceAllIgnoreCase(u"ab", u"abc", u"-"), u"ab");
}

}  // namespace
