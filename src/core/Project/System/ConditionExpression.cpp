/*
 * Evaluates a condition by recursive descent over the shared tokenizer. Expression reads an
 * operand and hands it to Pairs, which folds operator/operand pairs into the left value. Operand
 * recurses for parentheses and negations. Resolve turns each word or quoted text into a value,
 * either a number literal or the lookup's answer, and Apply combines two values through
 * ApplyConditionOperator. Every step reports to the shared limits, and their nesting, work and
 * length bounds end the evaluation by returning false.
 */
#include "Project/System/ConditionExpression.h"

#include <utility>

#include "Project/System/ConditionTextParser.h"
#include "Project/System/LocaleNumber.h"
#include "Project/System/LocaleUpper.h"

namespace project::system {

namespace {

// A word cannot begin with "-": that is the minus operator.
bool StartsWord(char16_t c) { return c != u'-' && kConditionWordChars.Contains(c); }

}  // namespace

TConditionExpression::TConditionExpression(TTextParser& parser, const platform::ILocaleFormat& locale,
                                           const TConditionNameLookup& lookup, TConditionLimits& limits)
    : parser_(parser), locale_(locale), lookup_(lookup), limits_(limits) {}

bool TConditionExpression::Evaluate(TConditionValue& result) { return Expression(false, result); }

bool TConditionExpression::Expression(bool inParens, TConditionValue& result) {
  if (!parser_.SkipSpace()) return false;
  const char16_t c = parser_.Token();
  // "[OUT ]" and "()" are empty expressions: false with an empty text.
  if (c == u']' || c == u')') {
    result = TConditionValue{};
    // A "]" closes only the outer expression and a ")" only a parenthesised one; the wrong closer
    // fails.
    return inParens == (c == u')');
  }
  return Operand(inParens, result) && Pairs(inParens, result);
}

bool TConditionExpression::Pairs(bool inParens, TConditionValue& left) {
  for (;;) {
    if (!parser_.SkipSpace()) return false;
    const char16_t c = parser_.Token();
    if (c == u']') return !inParens;
    if (c == u')') return inParens;
    TConditionOperator op;
    TConditionValue right;
    if (!ReadOperator(op) || !Operand(inParens, right) || !Apply(op, left, right)) return false;
  }
}

bool TConditionExpression::Operand(bool inParens, TConditionValue& result) {
  if (!parser_.SkipSpace()) return false;
  const char16_t c = parser_.Token();
  if (c == u'(') {
    // Holds one level of nesting while the inner expression is read; a false value means the depth
    // bound was reached and the limits are aborted.
    const auto nesting = limits_.EnterExpression();
    if (!nesting) return false;
    parser_.Next();
    if (!Expression(true, result)) return false;
    // Expression(true) returns with the cursor on the ")".
    parser_.Next();  // past the ")"
    return true;
  }
  if (c == u'!') {
    parser_.Next();
    return Negation(inParens, result);
  }
  // Quoted texts resolve like words, so '2' is a number and a quoted name is looked up.
  if (c == u'"' || c == u'\'') return Resolve(parser_.ReadParamValue(TSysCharSet::Empty(), 0), result);
  if (!StartsWord(c)) return false;
  std::u16string word = ReadWord();
  if (word == u"NOT") {
    parser_.Next();  // the separator after the keyword is not looked at
    return Negation(inParens, result);
  }
  // An operator keyword where an operand is due makes the expression malformed.
  if (word == u"AND" || word == u"OR") return false;
  return Resolve(std::move(word), result);
}

bool TConditionExpression::Negation(bool inParens, TConditionValue& result) {
  const auto nesting = limits_.EnterExpression();
  if (!nesting) return false;
  TConditionValue operand;
  if (!Operand(inParens, operand)) return false;
  result = BoolValue(!operand.Truth);
  // The negated value is the left side of every pair that follows in this expression.
  return Pairs(inParens, result);
}

bool TConditionExpression::ReadOperator(TConditionOperator& op) {
  using Op = TConditionOperator;
  const char16_t c = parser_.Token();
  // Reads the second character of a two-character operator when it is next.
  const auto followedBy = [this](char16_t second) {
    if (parser_.Token() != second) return false;
    parser_.Next();
    return true;
  };
  if (StartsWord(c)) {
    const std::u16string word = ReadWord();
    // Any other word in operator position fails.
    if (word != u"AND" && word != u"OR") return false;
    parser_.Next();  // the separator after the keyword is not looked at
    op = word == u"AND" ? Op::coAnd : Op::coOr;
    return true;
  }
  parser_.Next();
  switch (c) {
    // "=" and "==" both mean equal; "!", "&" and "|" need their second character, so a single one
    // fails.
    case u'=': followedBy(u'='); op = Op::coEqual; return true;
    case u'!': op = Op::coNotEqual; return followedBy(u'=');
    case u'<':
      // Worked: for "<=", the "<" is already consumed, ">" does not follow and "=" does, giving
      // coLessOrEqual; a bare "<" gives coLess.
      op = followedBy(u'>') ? Op::coNotEqual : (followedBy(u'=') ? Op::coLessOrEqual : Op::coLess);
      return true;
    case u'>': op = followedBy(u'=') ? Op::coGreaterOrEqual : Op::coGreater; return true;
    case u'&': op = Op::coAnd; return followedBy(u'&');
    case u'|': op = Op::coOr; return followedBy(u'|');
    case u'+': op = Op::coAdd; return true;
    case u'-': op = Op::coSubtract; return true;
    case u'*': op = Op::coMultiply; return true;
    case u'/': op = Op::coDivide; return true;
    default: return false;
  }
}

std::u16string TConditionExpression::ReadWord() {
  return parser_.StringToken(TSysCharSet::Empty(), kConditionWordChars, true, 0);
}

bool TConditionExpression::Resolve(std::u16string text, TConditionValue& result) {
  // Work is counted before anything else, plus one, so even an empty text costs work.
  if (!limits_.CountWork(text.size() + 1)) return false;
  double number = 0;
  if (text.empty()) {
    result = TConditionValue{};
    return true;
  }
  // Worked: "0" gives false with the text "0", and "2" gives true; the locale's decimal separator
  // decides how "2.5" is read.
  if (TryTextToFloat(text, locale_.DecimalSeparator(), number)) {
    result = TConditionValue{number != 0, std::move(text)};
    return true;
  }
  TConditionValue value;
  // The lookup receives the upper-cased name; the length of its answer is then held to the same
  // bounds as computed values.
  value.Truth = lookup_(LocaleUpperCase(text), value.Text);
  if (!limits_.CheckLength(value.Text.size()) || !limits_.CountWork(value.Text.size())) return false;
  result = std::move(value);
  return true;
}

bool TConditionExpression::Apply(TConditionOperator op, TConditionValue& left, const TConditionValue& right) {
  auto result = ApplyConditionOperator(op, left, right, locale_);
  // Leaving the range of a double ends the Parse, like an arithmetic exception would.
  if (!result) {
    limits_.Abort();
    return false;
  }
  // The work charged covers both inputs and the result, so long texts combined again and again
  // drain the budget.
  if (!limits_.CheckLength(result->Text.size()) ||
      !limits_.CountWork(left.Text.size() + right.Text.size() + result->Text.size() + 1))
    return false;
  left = std::move(*result);
  return true;
}

}  // namespace project::system
