#pragma once
// Values of condition expressions and the infix operators that combine them.
#include <optional>
#include <string>
#include <string_view>

#include "Platform/LocaleFormat.h"

namespace project::system {

// Every expression yields a truth and a text.
struct TConditionValue {
  bool Truth = false;
  std::u16string Text;
};

// A text is true when it is neither empty nor exactly "0".
bool TextTruth(std::u16string_view text);
// Comparisons and logical operators yield "1" or "0".
TConditionValue BoolValue(bool truth);

enum class TConditionOperator {
  coEqual,
  coNotEqual,
  coGreater,
  coLess,
  coGreaterOrEqual,
  coLessOrEqual,
  coAnd,
  coOr,
  coAdd,
  coSubtract,
  coMultiply,
  coDivide,
};

// Arithmetic applies when both texts are numbers in the locale's format; otherwise "+" joins, "-"
// removes the right text from the left (ignoring case), "*" and "/" give "0". Comparisons compare
// numbers, or else texts with the locale's collation (code units for inequality). Nothing when a
// result would leave the range of a double.
std::optional<TConditionValue> ApplyConditionOperator(TConditionOperator op, const TConditionValue& left,
                                                      const TConditionValue& right,
                                                      const platform::ILocaleFormat& locale);

}  // namespace project::system
