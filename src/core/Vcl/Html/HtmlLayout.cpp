// The layout: THTMLRender places every run of text, picture and line break into lines of
// fragments inside the drawing rectangle.
#include <algorithm>
#include <utility>

#include "Vcl/Html/Graphics.h"

namespace vcl::html {

TRenderLine& THTMLRender::CurrentLine() {
  if (FRenderLines.empty() || FRenderLines.back().FLineIsFull) return NewLine();
  return FRenderLines.back();
}

TRenderLine& THTMLRender::NewLine() {
  const TRenderLine* previous = FRenderLines.empty() ? nullptr : &FRenderLines.back();
  TRenderLine line(previous);
  return FRenderLines.emplace_back(std::move(line));
}

// The summed width and the largest height of the first count remembered character sizes.
void THTMLRender::MeasureChars(std::u16string_view text) {
  FCharHeight = FCanvas->TextCharEnds(text, FCharEnds);
  FCharEnds.resize(text.size(), FCharEnds.empty() ? 0 : FCharEnds.back());
}

size_t THTMLRender::Offset(std::u16string_view text, std::u16string_view rest) {
  return static_cast<size_t>(rest.data() - text.data());
}

TSize THTMLRender::CharExtent(size_t index) const {
  const int32_t start = index == 0 ? 0 : FCharEnds[index - 1];
  return {std::max(FCharEnds[index] - start, 0), FCharHeight};
}

TSize THTMLRender::RememberedSize(size_t count) const {
  TSize size;
  for (size_t i = 0; i < count && i < FCharSizes.size(); ++i) {
    size.cx += FCharSizes[i].cx;
    size.cy = std::max(size.cy, FCharSizes[i].cy);
  }
  return size;
}

void THTMLRender::PushFragment(THtmlNode* node, std::u16string fragmentText, TSize size, bool last, bool textEnded) {
  const TRect& padding = node->Padding();
  if (size.cx == 0 && size.cy == 0 && padding.IsEmpty()) return;
  TRenderLine& line = FRenderLines.back();
  line.FWidth += size.cx;
  line.FHeight = std::max(line.FHeight, size.cy);
  if (node->Float() == TNodeFloat::nfLeft) {
    line.FFloatOffset = line.FWidth;  // following lines start right of this
  } else if (node->Float() == TNodeFloat::nfDefault && ((last && textEnded) || node->IsSingleTag())) {
    line.FFloatOffset = 0;  // following lines start at the left edge again
  }
  TRenderFragment& fragment = line.AddFragment();
  fragment.Node = node;
  fragment.Text = std::move(fragmentText);
  fragment.Size = size;
  fragment.IsFirst = node->FragmentsCount() == 0;
  fragment.IsLast = last && textEnded;
  node->CountFragment();
}

// The run does not fit and cannot wrap: what fitted stays, its last characters replaced by dots.
void THTMLRender::TruncateLine(THtmlNode* node, std::u16string_view text, size_t fitted, TSize size, bool last) {
  std::u16string shown(text.substr(0, fitted));
  if (FLineEllipsis == THtmlLineEllipsis::hleLineEndEllipsis) {
    const size_t dots = std::min<size_t>(3, shown.size());
    shown.resize(shown.size() - dots);
    shown.append(dots, u'.');
  }
  PushFragment(node, std::move(shown), size, last, true);
  BreakLine();
}

void THTMLRender::BreakLine() {
  TRenderLine& line = FRenderLines.back();
  if (line.FHeight == 0) line.FHeight = FCanvas->TextExtent(u" ").cy;
  line.FLineIsFull = true;
  NewLine();
}

// Lays out text for node and consumes it. Returns whether text is left over: never, as every
// path places or drops the whole run, so the callers' loops end after one call.
bool THTMLRender::AddText(std::u16string& text, THtmlNode* node, bool lineBreak, bool last) {
  if (FCurrentNode != node) {
    FCurrentNode = node;
    node->PrepareCanvas(*FCanvas);  // measure in the node's font
  }
  CurrentLine();
  const int32_t w = FDrawRect.Width();

  std::u16string_view rest(text);  // what is still to place
  MeasureChars(text);
  // One pass per line the run reaches: a loop, not a recursion per line.
  for (;;) {
    TSize size;
    std::u16string fragmentText;
    FCharSizes.clear();

    if (rest.empty()) {
      size = node->CalcSize(*FCanvas, rest);
    } else if (FMode == TRenderMode::rmCalcRect && !FWordWrap) {
      // Measured character by character as when drawn, so that a single-line text fitted here
      // is never cut when drawn in the fitted width. No width check: the run stays on its line.
      for (size_t i = 0; i < rest.size(); ++i) {
        const TSize s = node->FitSize(CharExtent(Offset(text, rest) + i));
        size.cx += s.cx;
        size.cy = std::max(size.cy, s.cy);
      }
      fragmentText = std::u16string(rest);
      rest = {};
    } else {
      const TRenderLine& line = FRenderLines.back();
      size_t overflow = rest.size();  // 0-based index of the first character that does not fit
      for (size_t i = 0; i < rest.size(); ++i) {
        const TSize s = node->FitSize(CharExtent(Offset(text, rest) + i));
        if (w < line.FWidth + size.cx + s.cx) {
          overflow = i;
          break;
        }
        size.cx += s.cx;
        size.cy = std::max(size.cy, s.cy);
        FCharSizes.push_back(s);
      }

      if (overflow < rest.size() && !FWordWrap) {
        TruncateLine(node, rest, overflow, size, last);  // the rest of the run is dropped
        rest = {};
        break;
      }
      if (overflow < rest.size()) {
        // Break before a break character at the overflow, else after the last one before it. A
        // space at the overflow ends this line unseen (not measured) instead of indenting the next.
        size_t keep = 0;
        size_t unseen = 0;
        if (FWordsWrapChars.Contains(rest[overflow])) {
          keep = overflow;
          if (rest[overflow] == u' ') unseen = 1;
        } else {
          for (size_t i = overflow; i > 0; --i) {
            if (FWordsWrapChars.Contains(rest[i - 1])) {
              keep = i;
              break;
            }
          }
        }
        const bool lineEmpty = line.FHeight == 0;
        if (keep + unseen >= 1) {
          std::u16string part(rest.substr(0, keep + unseen));
          rest.remove_prefix(keep + unseen);
          PushFragment(node, std::move(part), RememberedSize(keep), last, rest.empty());
        } else if (lineEmpty && FWordWrapLargeWords == THtmlWordWrapLargeWords::hwwlSkipWord) {
          rest = {};  // the rest of the run is dropped
          break;
        } else if (lineEmpty && FWordWrapLargeWords == THtmlWordWrapLargeWords::hwwlEndEllipsis) {
          // With nothing fitted (a box narrower than one character) nothing is shown.
          TruncateLine(node, rest, overflow, size, last);
          rest = {};
          break;
        } else if (lineEmpty) {
          // The word is longer than a whole line: what fits is placed, at least one character,
          // so that a box narrower than one character still ends (one character per line).
          const size_t count = std::max<size_t>(overflow, 1);
          std::u16string part(rest.substr(0, count));
          rest.remove_prefix(count);
          const TSize partSize = node->CalcSize(*FCanvas, part);
          PushFragment(node, std::move(part), partSize, last, rest.empty());
        }
        // Otherwise the line holds something already and the whole word moves to the next one.
        if (!rest.empty()) {
          NewLine();
          continue;
        }
        break;
      }
      fragmentText = std::u16string(rest);
      rest = {};
    }

    // The tail: the whole (rest of the) run fits.
    if (!FWordWrap) {
      PushFragment(node, std::move(fragmentText), size, last, true);
    } else if (w < FRenderLines.back().FWidth + size.cx) {
      // Only runs without text get here unmeasured: pictures and spacers. One that is wider
      // than the box is dropped.
      if (size.cx <= w) {
        NewLine();
        PushFragment(node, std::move(fragmentText), size, last, true);
        if (lineBreak) BreakLine();
      }
      break;
    } else {
      PushFragment(node, std::move(fragmentText), size, last, true);
    }
    if (lineBreak) BreakLine();
    break;
  }

  text.clear();
  if (node->Parent() != nullptr) {
    node->Parent()->PrepareCanvas(*FCanvas);
    FCurrentNode = node->Parent();
  }
  return false;
}

}  // namespace vcl::html
