#pragma once
// A character cursor over one UTF-16 text, shared by the condition parser, the HTML label parser
// and the JSON reading of the attribution replies. Positions are 1-based; any position outside
// 1..length means the cursor is at the end.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace project::system {

// A set of character codes 0..255 as a 256-bit map. Codes above 255 are never members.
// Where an operation takes a set of allowed characters, the empty set allows every character.
class TSysCharSet {
 public:
  constexpr TSysCharSet() = default;
  constexpr TSysCharSet(std::initializer_list<char16_t> chars) {
    for (const char16_t c : chars) Add(c);
  }
  static constexpr TSysCharSet Empty() { return TSysCharSet(); }
  // The codes first..last, both included.
  static constexpr TSysCharSet Range(char16_t first, char16_t last) { return TSysCharSet().AddRange(first, last); }

  constexpr TSysCharSet& Add(char16_t c) {
    if (c <= 255) bits_[c >> 6] |= uint64_t{1} << (c & 63);
    return *this;
  }
  constexpr TSysCharSet& AddRange(char16_t first, char16_t last) {
    for (unsigned c = first; c <= last && c <= 255; ++c) Add(static_cast<char16_t>(c));
    return *this;
  }
  constexpr bool Contains(char16_t c) const { return c <= 255 && (bits_[c >> 6] >> (c & 63) & 1) != 0; }
  constexpr bool IsEmpty() const { return (bits_[0] | bits_[1] | bits_[2] | bits_[3]) == 0; }

  friend constexpr TSysCharSet operator|(TSysCharSet a, const TSysCharSet& b) {
    for (size_t i = 0; i < a.bits_.size(); ++i) a.bits_[i] |= b.bits_[i];
    return a;
  }
  friend constexpr bool operator==(const TSysCharSet&, const TSysCharSet&) = default;

 private:
  std::array<uint64_t, 4> bits_{};
};

class TTextParser {
 public:
  TTextParser() = default;
  virtual ~TTextParser() = default;

  // Replaces the text and puts the cursor on its first character.
  void SetData(std::u16string data);
  virtual bool Eof() const;

  // The current character; 0 at the end.
  char16_t Token() const;
  // Steps one character on, then over any CR and LF. Returns whether the cursor is not at the end.
  bool Next();
  // Steps over tab, LF, CR and space.
  bool SkipSpace();
  // Whether the current character is in the list (the empty list matches nothing here).
  bool CheckToken(const TSysCharSet& list) const;

  // 1-based position of the first occurrence at or after max(fromPos, 1); 0 when there is none.
  int32_t FindString(std::u16string_view subString, int32_t fromPos) const;
  // Moves the cursor to the next occurrence from the current position; at the end (0) when absent.
  bool FindStringAndSetPosition(std::u16string_view subString);

  // Reads characters up to one in listEnd or one not in listSuccess. Without an escape character
  // (escapeChar 0) the result is the raw span; with one, escaped quotes, slashes, backslashes and
  // end characters are taken literally.
  std::u16string StringToken(const TSysCharSet& listEnd, const TSysCharSet& listSuccess, bool toUpper,
                             char16_t escapeChar);
  // Reads a value in double quotes (with escapes), in single quotes, or bare up to a character of
  // endChars. hasQuote tells whether it was quoted.
  std::u16string ReadParamValue(bool& hasQuote, const TSysCharSet& endChars, char16_t escapeChar);
  std::u16string ReadParamValue(const TSysCharSet& endChars, char16_t escapeChar);

  const std::u16string& Data() const { return FData; }
  int32_t DataLength() const { return FDataLength; }
  int32_t Position() const { return FPosition; }
  void SetPosition(int32_t position) { FPosition = position; }

 protected:
  std::u16string FData;
  int32_t FDataLength = 0;
  int32_t FPosition = 0;
};

}  // namespace project::system
