// A text and a byte-driven sequence of parser operations over it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzChars.h"
#include "Project/System/TextParser.h"

using project::system::TSysCharSet;
using project::system::TTextParser;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t opCount = std::min<size_t>(data[0] % 64, size - 1);
  const uint8_t* ops = data + 1;
  std::u16string text;
  for (size_t i = 1 + opCount; i < size; ++i) text.push_back(fuzzing::CharOf(data[i]));

  const TSysCharSet ends[] = {{}, {u' ', u'=', u']'}, {u'"', u';'}, {u'\r', u'\n', u'\''}};
  const TSysCharSet alloweds[] = {{}, TSysCharSet::Range(u'a', u'z') | TSysCharSet::Range(u'0', u'9')};
  const int32_t length = static_cast<int32_t>(text.size());

  TTextParser parser;
  parser.SetData(text);
  for (size_t i = 0; i < opCount; ++i) {
    const uint8_t op = ops[i];
    const auto& end = ends[(op >> 3) & 3];
    const auto& allowed = alloweds[(op >> 5) & 1];
    const bool upper = (op >> 6) & 1;
    const int32_t before = parser.Position();
    std::u16string result;
    switch (op & 7) {
      case 0:
        parser.Next();
        break;
      case 1:
        parser.SkipSpace();
        break;
      case 2:
        result = parser.StringToken(end, allowed, upper, 0);
        break;
      case 3:
        result = parser.StringToken(end, allowed, upper, u'\\');
        break;
      case 4: {
        bool quoted = false;
        result = parser.ReadParamValue(quoted, end, (op >> 7) ? u'\\' : 0);
        break;
      }
      case 5: {
        // Look for a piece of the text itself, so that searches also succeed.
        const size_t from = op % (text.size() + 1);
        const std::u16string piece = text.substr(from, 1 + (op >> 6));
        if (parser.FindStringAndSetPosition(piece) && text.compare(parser.Position() - 1, piece.size(), piece) != 0)
          std::abort();
        break;
      }
      case 6:
        parser.CheckToken(end);
        break;
      case 7:
        parser.SetData(text);
        break;
    }
    // The cursor only moves on (a search may also send it to the end at 0), and results come from the text.
    if ((op & 7) != 5 && (op & 7) != 7 && parser.Position() < before) std::abort();
    if (result.size() > text.size() + 1) std::abort();
    if (parser.Eof() != (parser.Position() < 1 || parser.Position() > length)) std::abort();
    if (parser.Eof() && parser.Token() != 0) std::abort();
  }
  return 0;
}
