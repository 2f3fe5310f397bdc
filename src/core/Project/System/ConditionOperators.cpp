#include "Project/System/ConditionOperators.h"

#include <cmath>

#include "Project/System/IgnoreCaseReplace.h"
#include "Project/System/LocaleNumber.h"

namespace project::system {

namespace {

using Op = TConditionOperator;

bool IsComparison(Op op) {
  return op == Op::coEqual || op == Op::coNotEqual || op == Op::coGreater || op == Op::coLess ||
         op == Op::coGreaterOrEqual || op == Op::coLessOrEqual;
}

// order: below 0, 0 or above 0.
bool OrderSatisfies(Op op, int order) {
  switch (op) {
    case Op::coEqual: return order == 0;
    case Op::coNotEqual: return order != 0;
    case Op::coGreater: return order > 0;
    case Op::coLess: return order < 0;
    case Op::coGreaterOrEqual: return order >= 0;
    default: return order <= 0;
  }
}

int NumberOrder(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

std::optional<TConditionValue> NumberValue(double value, char16_t separator) {
  if (!std::isfinite(value)) return std::nullopt;
  return TConditionValue{value != 0, FloatToText(value, separator)};
}

TConditionValue TextValue(std::u16string text) {
  const bool truth = TextTruth(text);
  return TConditionValue{truth, std::move(text)};
}

}  // namespace

bool TextTruth(std::u16string_view text) { return !text.empty() && text != u"0"; }

TConditionValue BoolValue(bool truth) { return TConditionValue{truth, truth ? u"1" : u"0"}; }

std::optional<TConditionValue> ApplyConditionOperator(Op op, const TConditionValue& left, const TConditionValue& right,
                                                      const platform::ILocaleFormat& locale) {
  if (op == Op::coAnd) return BoolValue(left.Truth && right.Truth);
  if (op == Op::coOr) return BoolValue(left.Truth || right.Truth);

  const char16_t separator = locale.DecimalSeparator();
  double a = 0, b = 0;
  const bool numbers = TryTextToFloat(left.Text, separator, a) && TryTextToFloat(right.Text, separator, b);

  if (IsComparison(op)) {
    if (numbers) return BoolValue(OrderSatisfies(op, NumberOrder(a, b)));
    // Inequality is exact; the other comparisons follow the user's collation.
    if (op == Op::coNotEqual) return BoolValue(left.Text != right.Text);
    return BoolValue(OrderSatisfies(op, locale.CompareText(left.Text, right.Text)));
  }

  switch (op) {
    case Op::coAdd:
      if (numbers) return NumberValue(a + b, separator);
      return TextValue(left.Text + right.Text);
    case Op::coSubtract:
      if (numbers) return NumberValue(a - b, separator);
      return TextValue(ReplaceAllIgnoreCase(left.Text, right.Text, u""));
    case Op::coMultiply:
      if (numbers) return NumberValue(a * b, separator);
      return BoolValue(false);
    default:  // coDivide: a divisor that is not above 0 (or a text) gives "0", never a division by zero
      if (numbers && b > 0) return NumberValue(a / b, separator);
      return BoolValue(false);
  }
}

}  // namespace project::system
