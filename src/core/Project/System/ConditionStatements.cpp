#include "Project/System/ConditionStatements.h"

#include <utility>

#include "Project/System/LocaleUpper.h"

namespace project::system {

namespace {

// Keywords follow the bracket directly and are compared in upper case.
std::u16string ReadKeyword(TTextParser& text) {
  return text.StringToken(TSysCharSet::Empty(), kConditionWordChars, true, 0);
}

// A part of blanks only (codes up to 32) becomes empty; otherwise only its trailing blanks go.
std::u16string TrimTrailingBlanks(std::u16string part) {
  size_t end = part.size();
  while (end > 0 && part[end - 1] <= 32) --end;
  part.resize(end);
  return part;
}

}  // namespace

// 1-based positions; a part runs from its start up to (not including) its end.
struct TConditionStatements::TBlock {
  int32_t thenStart = 0, thenEnd = 0;
  int32_t elseStart = 0, elseEnd = 0;
  bool hasElse = false;
  int32_t closingBracket = 0;  // the "]" of [/IF]
};

TConditionStatements::TConditionStatements(const platform::ILocaleFormat& locale, const TConditionNameLookup& lookup,
                                           TConditionVariables& variables, TConditionLimits& limits)
    : locale_(locale), lookup_(lookup), variables_(variables), limits_(limits) {}

bool TConditionStatements::Run(TConditionTextParser& text) {
  // Replacing a block is followed by another pass over the whole text, and that one by another
  // while it replaces blocks too: a loop here instead of a recursion as deep as the blocks are many.
  const bool replaced = RunOnce(text);
  if (replaced)
    while (RunOnce(text)) {
    }
  return replaced && !limits_.Aborted();
}

bool TConditionStatements::RunOnce(TConditionTextParser& text) {
  if (!limits_.CountPass()) return false;
  text.SetPosition(1);
  const bool replaced = Scan(text);
  return limits_.CountWork(static_cast<size_t>(text.Eof() ? text.DataLength() : text.Position()) + 1) && replaced;
}

bool TConditionStatements::Scan(TConditionTextParser& text) {
  for (;;) {
    if (!text.FindStringAndSetPosition(u"[")) return false;
    const int32_t start = text.Position();
    if (!text.Next()) return false;
    const std::u16string keyword = ReadKeyword(text);
    // Anything else in brackets (section headers, placeholders, a lone ELSE or /IF) is passed over.
    TStep step = TStep::stGoOn;
    if (keyword == u"OUT") {
      step = Out(text, start);
    } else if (keyword == u"VAR") {
      step = Var(text, start);
    } else if (keyword == u"IF") {
      step = If(text, start);
    }
    if (step == TStep::stEndPass || limits_.Aborted()) return false;
    if (step == TStep::stReplaced) return true;
  }
}

TConditionStatements::TStep TConditionStatements::Out(TConditionTextParser& text, int32_t start) {
  if (!text.SkipSpace()) return TStep::stEndPass;
  TConditionValue value;
  if (!Evaluate(text, value)) return text.Eof() ? TStep::stEndPass : TStep::stGoOn;
  text.SkipSpace();
  if (text.Token() != u']') return TStep::stGoOn;
  if (!Replace(text, start, text.Position() - start + 1, value.Text)) return TStep::stEndPass;
  // The inserted text is not scanned again in this pass.
  text.SetPosition(start + static_cast<int32_t>(value.Text.size()));
  return TStep::stGoOn;
}

TConditionStatements::TStep TConditionStatements::Var(TConditionTextParser& text, int32_t start) {
  if (!text.SkipSpace()) return TStep::stEndPass;
  const std::u16string name = LocaleUpperCase(text.ReadParamValue({u' ', u'=', u']'}, 0));
  TConditionValue value;
  bool wellFormed = !name.empty() && text.SkipSpace() && text.Token() == u'=';
  if (wellFormed) {
    text.Next();
    wellFormed = Evaluate(text, value) && text.SkipSpace() && text.Token() == u']';
  }
  if (!wellFormed) return text.Eof() ? TStep::stEndPass : TStep::stGoOn;
  if (!Replace(text, start, text.Position() - start + 1, u"")) return TStep::stEndPass;
  variables_.GetVariable2(name)->Value = std::move(value.Text);
  text.SetPosition(start);
  return TStep::stGoOn;
}

TConditionStatements::TStep TConditionStatements::If(TConditionTextParser& text, int32_t start) {
  if (!text.SkipSpace()) return TStep::stEndPass;
  TConditionValue condition;
  if (!Evaluate(text, condition)) return text.Eof() ? TStep::stEndPass : TStep::stGoOn;
  if (!text.SkipSpace()) return TStep::stEndPass;
  if (text.Token() != u']') return TStep::stGoOn;
  TBlock block;
  block.thenStart = text.Position() + 1;
  // A block that is never closed ends every further statement of this Parse.
  if (!text.Next() || !FindBlockEnd(text, block)) return TStep::stEndPass;

  const auto [from, to] = condition.Truth ? std::pair(block.thenStart, block.thenEnd)
                                          : (block.hasElse ? std::pair(block.elseStart, block.elseEnd)
                                                           : std::pair(0, 0));
  std::u16string chosen;
  if (to > from) chosen = text.Data().substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from));
  if (!limits_.CountWork(chosen.size())) return TStep::stEndPass;
  std::u16string processed = ProcessPart(TrimTrailingBlanks(std::move(chosen)));
  if (limits_.Aborted() || !Replace(text, start, block.closingBracket - start + 1, processed)) return TStep::stEndPass;
  return TStep::stReplaced;
}

bool TConditionStatements::FindBlockEnd(TConditionTextParser& text, TBlock& block) {
  int depth = 1;
  for (;;) {
    if (!text.FindStringAndSetPosition(u"[")) return false;
    const int32_t tag = text.Position();
    if (!text.Next()) return false;
    if (text.Token() == u'/') {
      text.Next();
      // Only "[/IF]" exactly (any case, no blanks) closes a block.
      if (ReadKeyword(text) != u"IF" || text.Token() != u']') continue;
      if (depth > 1) {
        --depth;
        continue;
      }
      (block.hasElse ? block.elseEnd : block.thenEnd) = tag;
      block.closingBracket = text.Position();
      return true;
    }
    const std::u16string keyword = ReadKeyword(text);
    if (keyword.empty()) continue;
    text.SkipSpace();
    if (text.Token() == u']') {
      // Only the first ELSE of this block counts; nested ones belong to their own blocks.
      if (keyword == u"ELSE" && depth == 1 && !block.hasElse) {
        block.hasElse = true;
        block.thenEnd = tag;
        block.elseStart = text.Position() + 1;
      }
    } else if (keyword == u"IF") {
      ++depth;  // a nested [IF condition]; a bare [IF] opens nothing
    }
  }
}

std::u16string TConditionStatements::ProcessPart(std::u16string part) {
  // A part without brackets holds no statements.
  if (part.find(u'[') == std::u16string::npos) return part;
  const auto nesting = limits_.EnterBlock();
  if (!nesting) return part;
  TConditionTextParser partText;
  partText.SetData(std::move(part));
  Run(partText);
  return partText.Data();
}

bool TConditionStatements::Evaluate(TConditionTextParser& text, TConditionValue& value) {
  return TConditionExpression(text, locale_, lookup_, limits_).Evaluate(value);
}

bool TConditionStatements::Replace(TConditionTextParser& text, int32_t position, int32_t count,
                                   const std::u16string& with) {
  const size_t length = static_cast<size_t>(text.DataLength()) - static_cast<size_t>(count) + with.size();
  // The rest of the text moves: many statements in a long text cost its length each.
  if (!limits_.CheckLength(length) || !limits_.CountWork(length)) return false;
  text.Replace(position, count, with);
  return true;
}

}  // namespace project::system
