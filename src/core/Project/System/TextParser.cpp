/*
 * Implements the TTextParser cursor. SetData loads a text and sets the 1-based FPosition to 1,
 * Token reads the character there, and Next and SkipSpace advance the cursor. Next always steps
 * over CR and LF, so callers that move one character at a time never land on a line break.
 * FindString searches only the first FDataLength characters. StringToken collects a token either
 * as a raw span or character by character with escape handling, and both ReadParamValue overloads
 * build quoted and bare values on top of it.
 */
#include "Project/System/TextParser.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "Project/System/LocaleUpper.h"

namespace project::system {

namespace {

constexpr char16_t kTab = 9, kLf = 10, kCr = 13;

// An empty listSuccess allows every character.
bool IsAllowed(const TSysCharSet& listSuccess, char16_t c) { return listSuccess.IsEmpty() || listSuccess.Contains(c); }

}  // namespace

void TTextParser::SetData(std::u16string data) {
  // Positions are 32-bit and one past the last character must stay representable; a longer text
  // is scanned up to that length.
  FDataLength = static_cast<int32_t>(std::min<size_t>(data.size(), std::numeric_limits<int32_t>::max() - 1));
  FData = std::move(data);
  // For an empty text FDataLength is 0, so Eof is true at once.
  FPosition = 1;
}

// Position 0, which a failed FindStringAndSetPosition leaves, also counts as the end.
bool TTextParser::Eof() const { return FPosition > FDataLength || FPosition < 1; }

char16_t TTextParser::Token() const {
  // The range test stays even when a subclass's Eof answers otherwise.
  if (Eof() || FPosition < 1 || FPosition > FDataLength) return 0;
  return FData[static_cast<size_t>(FPosition - 1)];
}

bool TTextParser::Next() {
  // Stops ++ from overflowing int32_t.
  if (FPosition == std::numeric_limits<int32_t>::max()) return false;  // already past any text
  // In "a\r\nb", Next from 1 lands on 4.
  ++FPosition;
  while (!Eof() && (Token() == kLf || Token() == kCr)) ++FPosition;
  return !Eof();
}

bool TTextParser::SkipSpace() {
  // Next already skips CR and LF, so in practice this loop steps over tabs and spaces, and it
  // stops when Next reports the end.
  while (!Eof()) {
    const char16_t c = Token();
    if (c != kTab && c != kLf && c != kCr && c != u' ') break;
    if (!Next()) break;
  }
  return !Eof();
}

bool TTextParser::CheckToken(const TSysCharSet& list) const { return !Eof() && list.Contains(Token()); }

int32_t TTextParser::FindString(std::u16string_view subString, int32_t fromPos) const {
  // An empty substring or an empty text is reported as not found.
  if (subString.empty() || FDataLength == 0) return 0;
  // A fromPos below 1 starts the search at the first character.
  const int32_t start = std::max(fromPos, 1);
  if (start > FDataLength) return 0;
  const std::u16string_view text(FData.data(), static_cast<size_t>(FDataLength));
  const auto at = text.find(subString, static_cast<size_t>(start - 1));
  // The 0-based index becomes 1-based; "c" in "abc" gives 3.
  return at == std::u16string_view::npos ? 0 : static_cast<int32_t>(at + 1);
}

bool TTextParser::FindStringAndSetPosition(std::u16string_view subString) {
  // When the substring is absent the position becomes 0, which Eof treats as the end.
  FPosition = FindString(subString, FPosition);
  return !Eof();
}

std::u16string TTextParser::StringToken(const TSysCharSet& listEnd, const TSysCharSet& listSuccess, bool toUpper,
                                        char16_t escapeChar) {
  std::u16string result;
  const int32_t start = FPosition;
  if (escapeChar == 0) {
    while (!Eof()) {
      const char16_t c = Token();
      // The stopping character stays under the cursor for the caller.
      if (listEnd.Contains(c) || !IsAllowed(listSuccess, c)) break;
      Next();
    }
    // The raw span, CR and LF that Next stepped over included.
    const int32_t first = std::max(start, 1);
    // The span is cut from FData between the start and the cursor, clamped to 1..FDataLength.
    const int32_t last = std::min(FPosition - 1, FDataLength);
    if (last >= first) result.assign(FData, static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
  } else {
    // previous holds escapeChar while an escape is pending.
    char16_t previous = 0;
    while (!Eof()) {
      const char16_t c = Token();
      if (!IsAllowed(listSuccess, c)) break;
      // With "\" as the escape, \" gives a lone quote.
      if (previous == escapeChar && (c == u'"' || c == u'/' || c == u'\\')) {
        result += c;
        previous = 0;
      } else if (c == escapeChar) {
        previous = escapeChar;  // appended only when what follows is not an escapable character
      } else if (listEnd.Contains(c)) {
        // An unescaped end character stops reading; an escaped one is kept without its escape.
        if (previous != escapeChar) break;
        result += c;
        previous = 0;
      } else {
        // An escape before an ordinary character is kept, so \n stays as two characters.
        if (previous == escapeChar) result += escapeChar;
        result += c;
        previous = c;
      }
      Next();
    }
    // A trailing escape with nothing after it is kept.
    if (previous == escapeChar) result += escapeChar;
  }
  // Folding happens after collection, so the end and success tests see the original case.
  if (toUpper && !result.empty()) result = LocaleUpperCase(result);
  return result;
}

std::u16string TTextParser::ReadParamValue(bool& hasQuote, const TSysCharSet& endChars, char16_t escapeChar) {
  hasQuote = false;
  // At the end after blanks, the result is empty and unquoted.
  if (!SkipSpace()) return {};
  const char16_t quote = Token();
  // A bare value is read raw up to an endChars character, including any blanks before it.
  if (quote != u'"' && quote != u'\'') return StringToken(endChars, TSysCharSet::Empty(), false, 0);

  hasQuote = true;
  Next();
  // A single-quoted value has no escapes; a double-quoted one honours escapeChar.
  std::u16string result = quote == u'\''
                              ? StringToken({kLf, kCr, u'\''}, TSysCharSet::Empty(), false, 0)
                              : StringToken({u'"'}, TSysCharSet::Empty(), false, escapeChar);
  // The closing quote is consumed only when it is the next non-blank character; a missing one is
  // not an error.
  if (!Eof() && SkipSpace() && Token() == quote) Next();
  return result;
}

std::u16string TTextParser::ReadParamValue(const TSysCharSet& endChars, char16_t escapeChar) {
  bool hasQuote = false;
  return ReadParamValue(hasQuote, endChars, escapeChar);
}

}  // namespace project::system
