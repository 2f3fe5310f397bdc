#pragma once
// The layout's records: fragments (laid-out runs of one node) and the lines that hold them.
#include <cstdint>
#include <string>
#include <vector>

#include "Project/System/TextParser.h"
#include "Vcl/UITypes.h"

namespace vcl::html {

class THtmlNode;

struct TRenderFragment {
  THtmlNode* Node = nullptr;
  std::u16string Text;  // empty for pictures and spacers
  TSize Size;           // as measured
  TRect Area;           // where it was drawn (moved by the padding for text); empty until drawn
  bool IsFirst = false;  // the node's first fragment
  bool IsLast = false;   // the node's text ended with this fragment
};

class TRenderLine {
 public:
  // Starts where the previous line's left float ends (at 0 without one).
  explicit TRenderLine(const TRenderLine* prevLine);

  TRenderFragment& AddFragment();
  // Null outside 0..count-1.
  const TRenderFragment* GetFragment(int32_t index) const;
  std::vector<TRenderFragment>& Fragments() { return FFragments; }
  const std::vector<TRenderFragment>& Fragments() const { return FFragments; }
  int32_t FragmentsCount() const { return static_cast<int32_t>(FFragments.size()); }

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  bool LineIsFull() const { return FLineIsFull; }
  int32_t LeftOffset() const { return FLeftOffset; }
  int32_t FloatOffset() const { return FFloatOffset; }

 private:
  friend class THTMLRender;
  std::vector<TRenderFragment> FFragments;
  int32_t FHeight = 0;  // 0 = nothing placed yet
  int32_t FWidth = 0;   // used width, left offset included
  bool FLineIsFull = false;
  int32_t FFloatOffset = 0;  // x where the following lines start because of a left float
  int32_t FLeftOffset = 0;   // x of this line's first fragment
};

// The characters a line may break at: codes 1-47, 58-64, 91-96 and 123.
inline const project::system::TSysCharSet& DefaultWordWrapChars() {
  static const project::system::TSysCharSet chars = project::system::TSysCharSet::Range(1, 47)
                                                        .AddRange(58, 64)
                                                        .AddRange(91, 96)
                                                        .Add(123);
  return chars;
}

}  // namespace vcl::html
