#pragma once
// The tokenizer of the condition parser: the shared text cursor, plus in-place editing of the text
// so that replacing one statement does not copy the whole text.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "Project/System/TextParser.h"

namespace project::system {

// Keywords of statements and words of expressions.
inline constexpr TSysCharSet kConditionWordChars = TSysCharSet::Range(u'A', u'Z') | TSysCharSet::Range(u'a', u'z') |
                                                   TSysCharSet::Range(u'0', u'9') | TSysCharSet{u'_', u'-'};

class TConditionTextParser : public TTextParser {
 public:
  // Replaces count characters from the 1-based position on by text; the cursor is not moved.
  void Replace(int32_t position, int32_t count, std::u16string_view text) {
    FData.replace(static_cast<size_t>(position - 1), static_cast<size_t>(count), text);
    FDataLength = static_cast<int32_t>(std::min<size_t>(FData.size(), std::numeric_limits<int32_t>::max() - 1));
  }
};

}  // namespace project::system
