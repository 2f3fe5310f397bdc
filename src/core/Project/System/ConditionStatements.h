#pragma once
// The statement pass of the condition parser: carries out [OUT expression], [VAR name = expression]
// and [IF expression] ... [ELSE] ... [/IF] in a text. A pass ends after the first IF block it
// replaces; Run repeats it for as long as passes keep replacing blocks.
#include <cstdint>
#include <string>

#include "Platform/LocaleFormat.h"
#include "Project/System/ConditionExpression.h"
#include "Project/System/ConditionLimits.h"
#include "Project/System/ConditionTextParser.h"
#include "Project/System/ConditionVariables.h"

namespace project::system {

class TConditionStatements {
 public:
  TConditionStatements(const platform::ILocaleFormat& locale, const TConditionNameLookup& lookup,
                       TConditionVariables& variables, TConditionLimits& limits);

  // One statement pass over the text and, when it replaced an IF block, further passes until one
  // replaces none. Returns whether the first pass replaced a block and no bound ended the Parse.
  bool Run(TConditionTextParser& text);

 private:
  enum class TStep { stGoOn, stEndPass, stReplaced };
  struct TBlock;

  bool RunOnce(TConditionTextParser& text);
  bool Scan(TConditionTextParser& text);
  TStep Out(TConditionTextParser& text, int32_t start);
  TStep Var(TConditionTextParser& text, int32_t start);
  TStep If(TConditionTextParser& text, int32_t start);
  // Finds the [ELSE] and the closing [/IF] of the block whose then-part starts at the cursor.
  static bool FindBlockEnd(TConditionTextParser& text, TBlock& block);
  // Runs the statements of the chosen part of a block as a text of its own (check the limits after:
  // an aborted run leaves the part as far as it got).
  std::u16string ProcessPart(std::u16string part);
  bool Evaluate(TConditionTextParser& text, TConditionValue& value);
  // False (and the text unchanged) when the result would pass a bound.
  bool Replace(TConditionTextParser& text, int32_t position, int32_t count, const std::u16string& with);

  const platform::ILocaleFormat& locale_;
  const TConditionNameLookup& lookup_;
  TConditionVariables& variables_;
  TConditionLimits& limits_;
};

}  // namespace project::system
