/*
 * Finds and replaces a pattern without regard to case by running a Knuth-Morris-Pratt automaton
 * over characters folded with LocaleUpperChar. TFoldedMatcher upper-cases the pattern once and
 * builds its border table. Each Feed then folds one text character, advances the match state and
 * reports when a match is complete. ContainsIgnoreCase stops at the first match, while
 * ReplaceAllIgnoreCase copies the text between matches and appends the replacement in their place.
 */
#include "Project/System/IgnoreCaseReplace.h"

#include <vector>

#include "Project/System/LocaleUpper.h"

namespace project::system {

namespace {

// Knuth-Morris-Pratt over case-folded characters.
class TFoldedMatcher {
 public:
  // border_[i] is the length of the longest proper prefix of pattern_ that is also a suffix of
  // pattern_[0..i]; for "ABAB" the table is 0, 0, 1, 2.
  explicit TFoldedMatcher(std::u16string_view pattern) : pattern_(LocaleUpperCase(pattern)), border_(pattern_.size()) {
    size_t k = 0;
    for (size_t i = 1; i < pattern_.size(); ++i) {
      while (k > 0 && pattern_[i] != pattern_[k]) k = border_[k - 1];
      if (pattern_[i] == pattern_[k]) ++k;
      border_[i] = k;
    }
  }

  // Feeds one text character; true when it completes a match (the state then starts over, so
  // matches do not overlap).
  bool Feed(char16_t c) {
    const char16_t folded = LocaleUpperChar(c);
    while (matched_ > 0 && folded != pattern_[matched_]) matched_ = border_[matched_ - 1];
    // After the fallback loop matched_ is below pattern_.size(), because it is reset on every
    // completed match, so the index is in range.
    if (folded == pattern_[matched_]) ++matched_;
    if (matched_ < pattern_.size()) return false;
    // Restarting at 0 rather than at the border keeps matches apart: with pattern "AA" the text
    // "AAA" matches once, and the third A starts over.
    matched_ = 0;
    return true;
  }

 private:
  std::u16string pattern_;
  std::vector<size_t> border_;
  size_t matched_ = 0;
};

}  // namespace

bool ContainsIgnoreCase(std::u16string_view text, std::u16string_view pattern) {
  // An empty pattern counts as contained in any text, even an empty one.
  if (pattern.empty()) return true;
  TFoldedMatcher matcher(pattern);
  for (const char16_t c : text)
    if (matcher.Feed(c)) return true;
  return false;
}

std::u16string ReplaceAllIgnoreCase(std::u16string_view text, std::u16string_view pattern,
                                    std::u16string_view replacement) {
  // A pattern longer than the text can never match, so the text comes back unchanged.
  if (pattern.empty() || pattern.size() > text.size()) return std::u16string(text);
  TFoldedMatcher matcher(pattern);
  std::u16string out;
  out.reserve(text.size());
  size_t copied = 0;  // text before this index is already in out
  for (size_t i = 0; i < text.size(); ++i) {
    if (!matcher.Feed(text[i])) continue;
    // Folding maps one code unit to one, so a match ends at i and spans exactly pattern.size()
    // units; pattern "ab" completed at i = 5 starts at 4.
    const size_t start = i + 1 - pattern.size();
    out.append(text.substr(copied, start - copied));
    out.append(replacement);
    // The replacement is never fed to the matcher, so inserted text cannot form a new match.
    copied = i + 1;
  }
  // The text after the last match, or the whole text when nothing matched.
  out.append(text.substr(copied));
  return out;
}

}  // namespace project::system
