#pragma once
// The expression evaluator of condition statements. It reads from the tokenizer's current position
// up to (not including) the "]" that closes the statement. Operators have no precedence: pairs are
// applied strictly from left to right, except that a NOT takes everything after it, up to the end
// of the enclosing expression or parenthesis, as its operand's continuation.
#include <string>

#include "Platform/LocaleFormat.h"
#include "Project/System/ConditionLimits.h"
#include "Project/System/ConditionOperators.h"
#include "Project/System/TextParser.h"
#include "Utils/Callback.h"

namespace project::system {

// Looks up a name (upper case): sets its text and returns its truth.
using TConditionNameLookup = util::TCallback<bool(const std::u16string& name, std::u16string& value)>;

class TConditionExpression {
 public:
  TConditionExpression(TTextParser& parser, const platform::ILocaleFormat& locale, const TConditionNameLookup& lookup,
                       TConditionLimits& limits);

  // False when the expression is malformed, the text ends first or a bound of the limits is reached
  // (limits.Aborted()); the cursor then stays where reading stopped. On success the cursor is on the
  // closing "]".
  bool Evaluate(TConditionValue& result);

 private:
  bool Expression(bool inParens, TConditionValue& result);
  // Applies operator/operand pairs to left until the end of the expression.
  bool Pairs(bool inParens, TConditionValue& left);
  bool Operand(bool inParens, TConditionValue& result);
  bool Negation(bool inParens, TConditionValue& result);
  bool ReadOperator(TConditionOperator& op);
  std::u16string ReadWord();
  // A quoted text or word: a literal when empty or a number, else a name to look up. False: aborted.
  bool Resolve(std::u16string text, TConditionValue& result);
  // Applies op to left and right into left. False: aborted (a bound, or a result out of range).
  bool Apply(TConditionOperator op, TConditionValue& left, const TConditionValue& right);

  TTextParser& parser_;
  const platform::ILocaleFormat& locale_;
  const TConditionNameLookup& lookup_;
  TConditionLimits& limits_;
};

}  // namespace project::system
