/*
 * Runs the condition template language over a text. Parse loads the text into FParser, makes sure
 * a variable set exists and runs TConditionStatements until it stops. It then replaces the
 * "[#name#]" placeholders of the given parameter names and then those of each variable. One
 * TConditionLimits, sized from the text length, meters work and length across all stages; once it
 * aborts, the later stages are skipped and the text is returned as it stands. GetParamValue is
 * virtual, so TConditionParser answers from its registered parameters first and falls back to the
 * variables.
 */
#include "Project/System/SimpleParser.h"

#include <utility>

#include "Project/System/ConditionOperators.h"
#include "Project/System/ConditionStatements.h"
#include "Project/System/IgnoreCaseReplace.h"
#include "Project/System/LocaleUpper.h"
#include "Project/System/Utils.h"

namespace project::system {

namespace {

// "X" becomes "[#X#]".
std::u16string Placeholder(std::u16string_view name) {
  std::u16string text = u"[#";
  text.append(name);
  text.append(u"#]");
  return text;
}

}  // namespace

// Without a locale the reference binds to the parser's own invariantLocale_.
TSimpleConditionParser::TSimpleConditionParser(const platform::ILocaleFormat* locale)
    : locale_(locale != nullptr ? *locale : invariantLocale_) {}

TSimpleConditionParser::~TSimpleConditionParser() = default;

std::u16string TSimpleConditionParser::Parse(std::u16string data, std::span<const std::u16string> paramNames) {
  FParser.SetData(std::move(data));
  // By default the previous Parse's variables are dropped, and the next line creates a fresh set.
  if (FClearLastSessionVariables && FVariables) FVariables.reset();
  if (!FVariables) FVariables = std::make_unique<TConditionVariables>();

  TConditionLimits limits(static_cast<size_t>(FParser.DataLength()));
  // Statements see only the truth and the value; found is discarded. The call is virtual, so
  // subclass parameters are visible too.
  const TConditionNameLookup lookup = [this](const std::u16string& name, std::u16string& value) {
    bool found = false;
    return GetParamValue(name, value, found);
  };
  // A bound reached or an overflow ends the Parse: the text stays as far as it was processed.
  TConditionStatements statements(locale_, lookup, *FVariables, limits);
  while (statements.Run(FParser)) {
  }
  if (!limits.Aborted()) ReplaceParams(paramNames, limits);
  if (!limits.Aborted()) ReplaceVariables(limits);
  return FParser.Data();
}

void TSimpleConditionParser::ReplaceParams(std::span<const std::u16string> paramNames, TConditionLimits& limits) {
  for (const auto& name : paramNames) {
    // Taken anew on each pass, because ReplacePlaceholder swaps in a new text.
    const std::u16string& text = FParser.Data();
    if (text.find(u"[#") == std::u16string::npos) return;
    // Each name costs the text length plus one, so even an empty text costs work.
    if (!limits.CountWork(text.size() + 1)) return;
    // The upper-cased text is searched, so a name that is not upper case is never found.
    const std::u16string placeholder = Placeholder(name);
    // ContainsIgnoreCase is a linear pre-check, so the lookup and the copying replacement run only
    // when the placeholder is present.
    if (LocaleUpperCase(placeholder) != placeholder || !ContainsIgnoreCase(text, placeholder)) continue;
    std::u16string value;
    bool found = false;
    GetParamValue(name, value, found);
    // A name without a value is skipped; a replacement that reaches a bound ends this stage.
    if (found && !ReplacePlaceholder(name, value, limits)) return;
  }
}

// Variables are replaced in index order, so a placeholder inside an earlier variable's value is
// replaced by a later variable, but not the other way round.
void TSimpleConditionParser::ReplaceVariables(TConditionLimits& limits) {
  for (size_t i = 0; i < FVariables->Count(); ++i) {
    if (FParser.Data().find(u"[#") == std::u16string::npos) return;
    const auto& variable = (*FVariables)[i];
    if (!ReplacePlaceholder(variable.Name, variable.Value, limits)) return;
  }
}

bool TSimpleConditionParser::ReplacePlaceholder(std::u16string_view name, std::u16string_view value,
                                                TConditionLimits& limits) {
  // The work is charged before replacing, and the length is checked on the result before it is
  // committed, so a failed check leaves the text unchanged.
  if (!limits.CountWork(FParser.Data().size() + 1)) return false;
  std::u16string text = ReplaceAllIgnoreCase(FParser.Data(), Placeholder(name), value);
  if (!limits.CheckLength(text.size())) return false;
  FParser.SetData(std::move(text));
  return true;
}

bool TSimpleConditionParser::GetParamValue(const std::u16string& name, std::u16string& value, bool& found) {
  found = true;
  if (auto* variable = FVariables ? FVariables->GetVariable(name) : nullptr) {
    value = variable->Value;
    // The truth comes from TextTruth of the stored value.
    return TextTruth(value);
  }
  value = u"0";
  return false;
}

std::u16string TConditionParser::Parse(std::u16string data) { return Parse(std::move(data), GetParamNames()); }

bool TConditionParser::GetParamValue(const std::u16string& name, std::u16string& value, bool& found) {
  // The comparison is exact and stops at the first entry, so a later duplicate name is never
  // reached.
  for (size_t i = 0; i < FNames.size(); ++i) {
    if (FNames[i] != name) continue;
    value = FValues[i];
    found = true;
    return TextTruth(value);
  }
  return TSimpleConditionParser::GetParamValue(name, value, found);
}

void TConditionParser::AddParam(std::u16string_view name, std::u16string value) {
  // Stored upper-cased so that its placeholder passes the upper-case test in ReplaceParams.
  FNames.push_back(LocaleUpperCase(name));
  FValues.push_back(std::move(value));
}

void TConditionParser::ReplaceParam(std::u16string_view name, std::u16string value) {
  for (size_t i = 0; i < FNames.size(); ++i) {
    // ReplaceParam("Flag") updates a stored "FLAG"; when nothing matches, the name is added
    // through AddParam.
    if (!utils::SameTextAscii(FNames[i], name)) continue;
    FValues[i] = std::move(value);
    return;
  }
  AddParam(name, std::move(value));
}

}  // namespace project::system
