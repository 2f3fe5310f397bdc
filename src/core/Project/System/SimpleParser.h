#pragma once
// The condition parser: a small template language run over every loaded text.
//   [OUT expression]                          prints the expression's text
//   [VAR name = expression]                   sets a variable for the rest of the Parse
//   [IF expression] then [ELSE] else [/IF]    keeps one of the two parts
//   [#name#]                                  replaced by a parameter's or a variable's value
// Nothing fails: a statement that cannot be carried out stays in the text as written.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/InvariantLocaleFormat.h"
#include "Platform/LocaleFormat.h"
#include "Project/System/ConditionLimits.h"
#include "Project/System/ConditionTextParser.h"
#include "Project/System/ConditionVariables.h"

namespace project::system {

class TSimpleConditionParser {
 public:
  using TConditionVariable = system::TConditionVariable;
  using TConditionVariables = system::TConditionVariables;

  // Numbers and text comparisons follow locale (not owned; it must outlive the parser); without
  // one, the invariant locale ("." and code-unit order).
  explicit TSimpleConditionParser(const platform::ILocaleFormat* locale = nullptr);
  virtual ~TSimpleConditionParser();
  TSimpleConditionParser(const TSimpleConditionParser&) = delete;
  TSimpleConditionParser& operator=(const TSimpleConditionParser&) = delete;

  // Carries out the statements of data, then replaces the placeholders of paramNames (those that
  // GetParamValue finds) and of the variables. When a bound on the work is reached
  // (see TConditionLimits), the text comes back as far as it had been processed.
  std::u16string Parse(std::u16string data, std::span<const std::u16string> paramNames);

  // A variable's value and truth; "0" and false for a name that is not set. found is always set.
  virtual bool GetParamValue(const std::u16string& name, std::u16string& value, bool& found);

 private:
  void ReplaceParams(std::span<const std::u16string> paramNames, TConditionLimits& limits);
  void ReplaceVariables(TConditionLimits& limits);
  // Replaces every placeholder "[#name#]" in the text, in any letter case.
  // False (and the text unchanged) when a bound is reached.
  bool ReplacePlaceholder(std::u16string_view name, std::u16string_view value, TConditionLimits& limits);

  platform::InvariantLocaleFormat invariantLocale_;
  const platform::ILocaleFormat& locale_;
  TConditionTextParser FParser;
  std::unique_ptr<TConditionVariables> FVariables;  // created on first use
  bool FClearLastSessionVariables = true;           // every Parse starts without variables
};

// The parser with named parameters (the localizer's product flags, links and device name).
class TConditionParser : public TSimpleConditionParser {
 public:
  using TSimpleConditionParser::Parse;
  using TSimpleConditionParser::TSimpleConditionParser;

  // Parse with the placeholders of every registered parameter.
  std::u16string Parse(std::u16string data);

  // A registered parameter (exact name; callers pass upper case) first, then the variables.
  bool GetParamValue(const std::u16string& name, std::u16string& value, bool& found) override;
  virtual const std::vector<std::u16string>& GetParamNames() const { return FNames; }

  // Appends the parameter under the upper case of name; a second entry of a name is never used.
  void AddParam(std::u16string_view name, std::u16string value);
  // Sets the first parameter whose name matches ignoring ASCII case, or adds it.
  void ReplaceParam(std::u16string_view name, std::u16string value);

 private:
  std::vector<std::u16string> FNames;  // upper case
  std::vector<std::u16string> FValues;
};

}  // namespace project::system
