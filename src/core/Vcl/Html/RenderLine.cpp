#include "Vcl/Html/RenderLine.h"

namespace vcl::html {

TRenderLine::TRenderLine(const TRenderLine* prevLine) {
  if (prevLine != nullptr) {
    FWidth = prevLine->FFloatOffset;
    FLeftOffset = prevLine->FFloatOffset;
    FFloatOffset = prevLine->FFloatOffset;
  }
}

TRenderFragment& TRenderLine::AddFragment() { return FFragments.emplace_back(); }

const TRenderFragment* TRenderLine::GetFragment(int32_t index) const {
  if (index < 0 || index >= FragmentsCount()) return nullptr;
  return &FFragments[static_cast<size_t>(index)];
}

}  // namespace vcl::html
