#include "Project/System/TextParser.h"

#include <gtest/gtest.h>

#include "Project/System/LocaleUpper.h"
#include "Project/System/Utils.h"

using project::system::TSysCharSet;
using project::system::TTextParser;
using project::utils::ToUtf8;

namespace {

const TSysCharSet kAlphaNumeric = TSysCharSet::Range(u'a', u'z') | TSysCharSet::Range(u'A', u'Z') |
                                  TSysCharSet::Range(u'0', u'9');

TTextParser ParserOver(std::u16string text) {
  TTextParser parser;
  parser.SetData(std::move(text));
  return parser;
}

}  // namespace

TEST(SysCharSet, IsABitmapOfCodesUpTo255) {
  const TSysCharSet set = TSysCharSet{u'a', u'\xFF', u'\x100'} | TSysCharSet::Range(u'0', u'2');
  for (const char16_t c : {u'a', u'\xFF', u'0', u'1', u'2'}) EXPECT_TRUE(set.Contains(c)) << int(c);
  for (const char16_t c : {u'b', u'3', u'\0', u'\x100', u'\x161', u'\xFFFF'}) EXPECT_FALSE(set.Contains(c)) << int(c);
  EXPECT_TRUE(TSysCharSet::Empty().IsEmpty());
  EXPECT_TRUE(TSysCharSet{u'\x100'}.IsEmpty());  // codes above 255 never enter a set
  EXPECT_FALSE(TSysCharSet{u'\0'}.IsEmpty());
  EXPECT_TRUE(TSysCharSet::Range(u'\xF0', u'\x1FF').Contains(u'\xFF'));
}

TEST(TextParser, IsAtItsEndBeforeAnyData) {
  TTextParser parser;
  EXPECT_TRUE(parser.Eof());
  EXPECT_EQ(parser.Token(), 0);
  EXPECT_FALSE(parser.Next());
  EXPECT_FALSE(parser.SkipSpace());
  EXPECT_EQ(parser.StringToken({}, {}, false, 0), u"");
  EXPECT_EQ(parser.StringToken({}, {}, false, u'\\'), u"");

  auto empty = ParserOver(u"");
  EXPECT_TRUE(empty.Eof());
  EXPECT_EQ(empty.Token(), 0);
}

TEST(TextParser, PositionsOutsideTheTextAreTheEnd) {
  auto parser = ParserOver(u"ab");
  EXPECT_EQ(parser.Position(), 1);
  EXPECT_EQ(parser.Token(), u'a');
  for (const int32_t position : {0, -1, 3, INT32_MAX}) {
    parser.SetPosition(position);
    EXPECT_TRUE(parser.Eof()) << position;
    EXPECT_EQ(parser.Token(), 0) << position;
    EXPECT_FALSE(parser.CheckToken(kAlphaNumeric)) << position;
  }
  parser.SetPosition(INT32_MAX);
  EXPECT_FALSE(parser.Next());
}

TEST(TextParser, NextStepsOverLineEnds) {
  auto parser = ParserOver(u"a\r\nb\n");
  ASSERT_TRUE(parser.Next());
  EXPECT_EQ(parser.Token(), u'b');
  EXPECT_EQ(parser.Position(), 4);
  EXPECT_FALSE(parser.Next());  // the trailing LF is stepped over into the end
  EXPECT_EQ(parser.Token(), 0);

  // Only SetData can leave the cursor on a line end.
  auto startsOnLineEnd = ParserOver(u"\nx");
  EXPECT_EQ(startsOnLineEnd.Token(), u'\n');
}

TEST(TextParser, SkipSpace) {
  auto parser = ParserOver(u" \t\r\n x");
  EXPECT_TRUE(parser.SkipSpace());
  EXPECT_EQ(parser.Token(), u'x');
  EXPECT_TRUE(parser.SkipSpace());  // nothing to skip
  EXPECT_EQ(parser.Token(), u'x');

  auto blanksOnly = ParserOver(u" \t \r\n");
  EXPECT_FALSE(blanksOnly.SkipSpace());
  EXPECT_TRUE(blanksOnly.Eof());
}

TEST(TextParser, CheckToken) {
  auto parser = ParserOver(u"a\x100");
  EXPECT_TRUE(parser.CheckToken({u'a'}));
  EXPECT_FALSE(parser.CheckToken({u'b'}));
  EXPECT_FALSE(parser.CheckToken(TSysCharSet::Empty()));  // here the empty set matches nothing
  parser.Next();
  EXPECT_FALSE(parser.CheckToken(TSysCharSet::Range(0, 255)));
}

TEST(TextParser, FindString) {
  const auto parser = ParserOver(u"abcabc");
  struct Case {
    std::u16string sub;
    int32_t from, expected;
  };
  const Case cases[] = {
      {u"abc", 1, 1}, {u"abc", 2, 4}, {u"abc", 4, 4}, {u"abc", 5, 0}, {u"abc", -7, 1}, {u"c", 6, 6},
      {u"c", 7, 0},   {u"x", 1, 0},   {u"", 1, 0},    {u"abcabcd", 1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(parser.FindString(c.sub, c.from), c.expected) << ToUtf8(c.sub) << " " << c.from;
  EXPECT_EQ(ParserOver(u"").FindString(u"a", 1), 0);
}

TEST(TextParser, FindStringAndSetPosition) {
  auto parser = ParserOver(u"key = value; key = other");
  ASSERT_TRUE(parser.FindStringAndSetPosition(u"key"));
  EXPECT_EQ(parser.Position(), 1);  // found at the cursor itself
  parser.Next();
  ASSERT_TRUE(parser.FindStringAndSetPosition(u"key"));
  EXPECT_EQ(parser.Position(), 14);

  EXPECT_FALSE(parser.FindStringAndSetPosition(u"absent"));
  EXPECT_EQ(parser.Position(), 0);
  EXPECT_TRUE(parser.Eof());
  EXPECT_EQ(parser.Token(), 0);

  // Unlike Next, a search may stop on a line end.
  auto lines = ParserOver(u"a\r\nb");
  ASSERT_TRUE(lines.FindStringAndSetPosition(u"\n"));
  EXPECT_EQ(lines.Token(), u'\n');
}

TEST(TextParser, StringTokenWithoutEscape) {
  struct Case {
    std::u16string text;
    TSysCharSet end, allowed;
    bool upper;
    std::u16string expected;
    char16_t tokenAfter;
  };
  const Case cases[] = {
      {u"ab1-c", {}, kAlphaNumeric, true, u"AB1", u'-'},
      {u"name = 5", {u' ', u'='}, {}, false, u"name", u' '},
      {u"x", {}, {}, false, u"x", 0},                    // a one-character text is a whole token
      {u"abc", {u';'}, {}, false, u"abc", 0},            // runs to the last character
      {u";abc", {u';'}, {}, false, u"", u';'},
      {u"ab\r\ncd;", {u';'}, {}, false, u"ab\r\ncd", u';'},  // the raw span keeps stepped-over line ends
      {u"\x101x", {}, kAlphaNumeric, false, u"", u'\x101'},  // above 255 is never allowed by a set
      {u"\x101x", {u'x'}, {}, false, u"\x101", u'x'},        // ...but allowed by the empty set
      {u"stra\xDF" u"e\xE9", {}, {}, true, u"STRA\xDF" u"E\xC9", 0},
  };
  for (const auto& c : cases) {
    auto parser = ParserOver(c.text);
    EXPECT_EQ(parser.StringToken(c.end, c.allowed, c.upper, 0), c.expected) << ToUtf8(c.text);
    EXPECT_EQ(parser.Token(), c.tokenAfter) << ToUtf8(c.text);
  }
}

TEST(TextParser, StringTokenWithEscape) {
  struct Case {
    std::u16string text;
    char16_t escape;
    std::u16string expected;
    char16_t tokenAfter;
  };
  const Case cases[] = {
      {u"a\\\"b\"rest", u'\\', u"a\"b", u'"'},
      {u"a\\/b\\\\c\"", u'\\', u"a/b\\c", u'"'},  // escaped slash; two backslashes give one
      {u"a\\nb\"", u'\\', u"a\\nb", u'"'},        // any other escape keeps both characters
      {u"ab\\", u'\\', u"ab\\", 0},              // a trailing escape character is kept
      {u"a;b", u'\\', u"a", u';'},
      {u"a\\;b;", u'\\', u"a;b", u';'},          // an escaped end character is taken literally
      {u"a\r\nb\"", u'\\', u"ab", u'"'},          // built char by char: stepped-over line ends are dropped
      {u"a%%b\"", u'%', u"a%b", u'"'},
      {u"a%\"b\"", u'%', u"a\"b", u'"'},
  };
  for (const auto& c : cases) {
    auto parser = ParserOver(c.text);
    EXPECT_EQ(parser.StringToken({u'"', u';'}, {}, false, c.escape), c.expected) << ToUtf8(c.text);
    EXPECT_EQ(parser.Token(), c.tokenAfter) << ToUtf8(c.text);
  }

  auto limited = ParserOver(u"ab\\c-d");
  EXPECT_EQ(limited.StringToken({}, kAlphaNumeric | TSysCharSet{u'\\'}, true, u'\\'), u"AB\\C");
  EXPECT_EQ(limited.Token(), u'-');
}

TEST(TextParser, ReadParamValue) {
  const TSysCharSet nameEnd{u'=', u' ', u']'};
  struct Case {
    std::u16string text;
    char16_t escape;
    std::u16string expected;
    bool quoted;
    char16_t tokenAfter;
  };
  const Case cases[] = {
      {u"\"a\\\"b\" x", u'\\', u"a\"b", true, u' '},  // the closing quote is consumed
      {u"'x", u'\\', u"x", true, 0},
      {u"name = 5", 0, u"name", false, u' '},        // not trimmed; the cursor stays on the blank
      {u"  value]", 0, u"value", false, u']'},
      {u"'it\"s' =", 0, u"it\"s", true, u' '},
      {u"'two\r\nlines'", 0, u"two\r\nlines", true, 0},  // Next never stops on the line end in the end set
      {u"\"a\\\"b\"", 0, u"a\\", true, u'b'},       // without an escape the inner quote closes the value
      {u"\"unclosed", u'\\', u"unclosed", true, 0},
      {u"   ", 0, u"", false, 0},
      {u"\"\"", 0, u"", true, 0},
  };
  for (const auto& c : cases) {
    auto parser = ParserOver(c.text);
    bool quoted = !c.quoted;
    EXPECT_EQ(parser.ReadParamValue(quoted, nameEnd, c.escape), c.expected) << ToUtf8(c.text);
    EXPECT_EQ(quoted, c.quoted) << ToUtf8(c.text);
    EXPECT_EQ(parser.Token(), c.tokenAfter) << ToUtf8(c.text);
  }
  auto parser = ParserOver(u"'v' rest");
  EXPECT_EQ(parser.ReadParamValue(nameEnd, 0), u"v");
}

TEST(LocaleUpper, CoversTheShippedLanguages) {
  EXPECT_EQ(project::system::LocaleUpperCase(u"az\xE0\xFE\xF7\xFF\xDF\x0101\x0148\x017E\x03C2\x03AC\x0430\x0451\x4E2D"),
            u"AZ\xC0\xDE\xF7\x0178\xDF\x0100\x0147\x017D\x03A3\x0386\x0410\x0401\x4E2D");
}
