/*
 * Offers-thread side: polls until the window is free to forward a show, and routes close or resize
 * requests by whether an offer is shown.
 */
#include "Stub/OffersState.h"

namespace stub::offers {

// Forwards only while idle; a busy answer means another show won the race, so it polls again.
intptr_t WaitAndForwardShow(TOfferState& state, util::TFunctionRef<void(uint32_t milliseconds)> wait,
                            util::TFunctionRef<intptr_t()> forwardToUiThread) {
  for (;;) {
    if (state.ShuttingDown()) return 0;
    if (state.Value() == osIdle) {
      const intptr_t result = forwardToUiThread();
      if (result != kOfferShowBusy) return result;
    }
    wait(kOfferShowPollMs);
  }
}

TOfferRequestRoute RouteCloseRequest(const TOfferState& state) {
  if (!state.IsShown()) return {};
  return {true, kOfferClosePauseMs};
}

TOfferRequestRoute RouteResizeRequest(const TOfferState& state) {
  if (!state.IsShown()) return {};
  return {true, 0};
}

}  // namespace stub::offers
