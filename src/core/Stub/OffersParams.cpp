/*
 * Keeps the first-change-only saving of the form's values and turns what was saved into restore
 * instructions for the close.
 */
#include "Stub/OffersParams.h"

namespace stub::offers {

// Assigning a fresh object also clears the saved flags, so the next offer saves anew.
void TStubOfferParams::Reset() { *this = TStubOfferParams(); }

void TStubOfferParams::SaveShowCaptionText(bool current) {
  if (FShowCaptionText == kNotSaved) FShowCaptionText = current ? 1 : 0;
}

void TStubOfferParams::SaveIcon(std::u16string_view resourceName) {
  if (FIconSaved) return;
  FIconSaved = true;
  FIcon = resourceName;
}

void TStubOfferParams::SaveCaptionText(std::u16string_view caption) {
  if (FCaptionTextSaved) return;
  FCaptionTextSaved = true;
  FCaptionText = caption;
}

// The icon always passes through. An unsaved flag yields nothing, and an empty caption counts as
// unsaved.
TMainFormRestore MainFormRestore(const TStubOfferParams& params) {
  TMainFormRestore restore;
  restore.icon = params.MainFormIcon();
  if (params.MainFormShowCaptionText() != TStubOfferParams::kNotSaved)
    restore.showCaptionText = params.MainFormShowCaptionText() != 0;
  if (!params.MainFormCaptionText().empty()) restore.caption = params.MainFormCaptionText();
  return restore;
}

}  // namespace stub::offers
