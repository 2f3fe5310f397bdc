// Arbitrary text through the condition parser, which runs over every loaded table: it must come back
// quickly, whatever the text, also when a short fragment is repeated into deep nesting.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzChars.h"
#include "Project/System/SimpleParser.h"

using project::system::TConditionParser;

namespace {

std::u16string Decode(const uint8_t* data, size_t size, bool pairs) {
  std::u16string text;
  if (pairs) {
    for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  } else {
    for (size_t i = 0; i < size; ++i) text.push_back(fuzzing::CharOf(data[i], 0xF8));
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  std::u16string text = Decode(data + 1, size - 1, (mode & 1) != 0);
  // Repeating the fragment turns "(" or "[IF 1]" or "!" into nesting far beyond every bound.
  if ((mode & 2) != 0 && !text.empty()) {
    const size_t times = (size_t{4096} / text.size()) + 1;
    std::u16string repeated;
    repeated.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i) repeated += text;
    text = std::move(repeated);
  }

  TConditionParser parser;
  parser.AddParam(u"A", u"1");
  parser.AddParam(u"B", u"0");
  parser.AddParam(u"TEXT", u"Hello [#A#] World");
  parser.AddParam(u"BIG", u"1e308");
  if ((mode & 4) != 0) parser.AddParam(u"LOOP", u"[IF 1][/IF][OUT loop]");

  const auto started = std::chrono::steady_clock::now();
  const std::u16string result = parser.Parse(text);
  // A second Parse starts over without the variables of the first one.
  parser.Parse(result.substr(0, 4096));
  if (std::chrono::steady_clock::now() - started > std::chrono::seconds(3)) std::abort();
  return 0;
}
