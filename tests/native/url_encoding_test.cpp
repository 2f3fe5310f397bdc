/*
 * Table tests of two encoders. PercentEncodePathSegment keeps only letters, digits and "-._~" and
 * writes every other character as uppercase %XX of its UTF-8 bytes. FormUrlEncode encodes raw
 * bytes, turns spaces into "+", keeps "*" and encodes "~".
 */
#include "Project/System/UrlEncoding.h"

#include <gtest/gtest.h>

namespace {

using project::utils::FormUrlEncode;
using project::utils::PercentEncodePathSegment;

TEST(PercentEncodePathSegmentTest, Table) {
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"AB12cd34EF", u"AB12cd34EF"},
      {u"a-b.c_d~e", u"a-b.c_d~e"},
      {u"a/b?c#d", u"a%2Fb%3Fc%23d"},
      {u"%41 +&=", u"%2541%20%2B%26%3D"},
      {u"\u00e9\u20ac", u"%C3%A9%E2%82%AC"},
      {u"\U0001F600", u"%F0%9F%98%80"},
      {u"\\..", u"%5C.."},
      {u"", u""},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(PercentEncodePathSegment(text), expected);
}

TEST(FormUrlEncodeTest, Table) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Gearwise Setup & more.exe", "Gearwise+Setup+%26+more.exe"},
      {"a=b+c%d", "a%3Db%2Bc%25d"},
      {"*-._~", "*-._%7E"},
      {"\xE9\x01\xFF", "%E9%01%FF"},
      {std::string_view("\0", 1), "%00"},
      {"", ""},
  };
  for (const auto& [bytes, expected] : cases) EXPECT_EQ(FormUrlEncode(bytes), expected);
}

}  // namespace
