/*
 * Answers the offer thread's value queries from the offers module and from facts the form gathers.
 * For a set request it returns the changes for the form to apply; neither function touches the
 * window itself.
 */
#include "Vcl/MainFormValues.h"

namespace vcl {

intptr_t MainFormGetValue(uint32_t index, const IMainFormOffers& offers, const TMainFormValueFacts& facts) {
  switch (index) {
    case kValueCaptionHeight:
      return facts.CaptionHeight;
    case kValueCaptionDecrement:
      return offers.Initialized() ? offers.CaptionDecrement() : 0;
    case kValueOffersWindow:
      return offers.Initialized() ? static_cast<intptr_t>(offers.ThreadWindow()) : 0;
    case kValueCurrentPage:
      return static_cast<intptr_t>(facts.CurrentPage);
    case kValueFormIcon:
      return static_cast<intptr_t>(facts.FormIcon);
    case kValueCaptionColor:
      // The offer's caption colour is the answer only while an offer is shown; otherwise the
      // form's background colour is.
      return offers.Initialized() && offers.OfferShown() ? offers.CaptionColor() : facts.BackgroundColor;
    case kValueShowCaptionText:
      return facts.ShowCaptionText ? 1 : 0;
    default:
      return 0;
  }
}

TMainFormSetValue MainFormSetValue(uint32_t index, intptr_t value, IMainFormOffers& offers,
                                   const TMainFormSetFacts& facts) {
  TMainFormSetValue set;
  // Only the low byte counts: 0x100 is false and 0x01 is true.
  const bool flag = (static_cast<uintptr_t>(value) & 0xFF) != 0;
  switch (index) {
    case kValueCaptionDecrement:
      if (offers.Initialized()) {
        offers.SetCaptionDecrement(static_cast<int32_t>(value));
        set.Result = 1;
      }
      break;
    case kValueCaptionColor:
      if (offers.Initialized()) {
        offers.SetCaptionColor(static_cast<TColor>(value));
        set.Result = 1;
      }
      break;
    case kValueShowCaptionText:
      // The form's current flag is saved before the offer changes it. Indexes 6 and 8 leave Result
      // at 0.
      if (offers.Initialized() && offers.OfferShown()) offers.SaveShowCaptionText(facts.ShowCaptionText);
      set.ShowCaptionText = flag;
      break;
    case kValueVisible:
      // A silent run has no page and never shows its form; /HideTrayIcon keeps the icon hidden.
      if (facts.HasPage || !flag) set.FormVisible = flag;
      // Hiding is always applied. Showing stays nullopt when it is not allowed, so the caller
      // keeps the current state.
      if (facts.TrayIconAllowed || !flag) set.TrayIconVisible = flag;
      break;
    default:
      break;
  }
  return set;
}

}  // namespace vcl
