#pragma once
// Bounds on the work of one condition Parse, so that no text (a loaded table may be anything) can
// make it hang, exhaust memory or overflow the stack. Passing a bound answers false and marks the
// Parse aborted for good: every step checks the answer and stops, so the Parse ends with the text as
// far as it had been processed (the stub is built without C++ exceptions).
#include <cstddef>

namespace project::system {

class TConditionLimits {
 public:
  // A table costs about its length for each IF block in it (every pass starts over at the top), so
  // the work budget grows with the square of the length, up to a fixed cap that any text stops at
  // within a fixed time; a table of 135 KB with a block on every line (ten times the largest shipped
  // table) needs about half of the cap. Passes and the length cap grow with the length of the text.
  explicit TConditionLimits(size_t textLength);
  static constexpr size_t kWorkBudget = size_t{1} << 30;

  // One statement pass; a text with n IF blocks needs about 2n + 2 of them.
  [[nodiscard]] bool CountPass();
  // Characters scanned, moved or produced.
  [[nodiscard]] bool CountWork(size_t units);
  // The text and every value must stay below a cap (values can double with each VAR statement).
  [[nodiscard]] bool CheckLength(size_t length);
  // Whether a bound (or an overflow the caller reported) has ended this Parse.
  bool Aborted() const { return aborted_; }
  // Ends the Parse for a reason of the caller's (a number leaving the range of a double).
  void Abort() { aborted_ = true; }

  // Counts one level of recursion while it lives; false when one more level is too deep.
  class TNesting {
   public:
    TNesting(TConditionLimits& limits, int& depth, int maxDepth);
    ~TNesting() {
      if (entered_) --depth_;
    }
    TNesting(const TNesting&) = delete;
    TNesting& operator=(const TNesting&) = delete;
    explicit operator bool() const { return entered_; }

   private:
    int& depth_;
    bool entered_;
  };
  // Parentheses and NOT operands.
  [[nodiscard]] TNesting EnterExpression() { return TNesting(*this, expressionDepth_, kMaxExpressionDepth); }
  // IF blocks whose chosen part is processed on its own.
  [[nodiscard]] TNesting EnterBlock() { return TNesting(*this, blockDepth_, kMaxBlockDepth); }

  static constexpr int kMaxExpressionDepth = 128;
  static constexpr int kMaxBlockDepth = 64;

 private:
  size_t passesLeft_;
  size_t workLeft_;
  size_t maxLength_;
  int expressionDepth_ = 0;
  int blockDepth_ = 0;
  bool aborted_ = false;
};

}  // namespace project::system
