#pragma once
// OfferState: whether an offer of another program is shown in the setup window. Read and changed
// from two threads (the offers message window's thread and the UI thread), so every change is one
// atomic compare-and-exchange from the value it must come from.
#include <atomic>
#include <cstdint>

#include "Utils/Callback.h"

namespace stub::offers {

enum TOfferStateValue : int32_t {
  osIdle = 0,
  osShown = 1,
  osClosing = 2,
};

class TOfferState {
 public:
  int32_t Value() const { return FValue.load(); }
  bool IsShown() const { return FValue.load() == osShown; }

  // UI thread, the show: 0 -> 1. False when another offer holds the window.
  bool BeginShow() { return Move(osIdle, osShown); }
  // UI thread, a show that could not finish: 1 -> 0.
  void AbandonShow() { Move(osShown, osIdle); }
  // UI thread, the close: 1 -> 2; false when no offer is shown (nothing is to be done).
  bool BeginClose() { return Move(osShown, osClosing); }
  // 2 -> 0.
  void EndClose() { Move(osClosing, osIdle); }

  // Shutdown (TOffers.Done): show requests that wait for the window stop waiting.
  void RequestShutdown() { FShutdown.store(true); }
  bool ShuttingDown() const { return FShutdown.load(); }

 private:
  bool Move(int32_t from, int32_t to) { return FValue.compare_exchange_strong(from, to); }

  std::atomic<int32_t> FValue{osIdle};
  std::atomic<bool> FShutdown{false};
};

// The UI thread's answer to a show request it could not take because another offer got the window
// first; the offers thread then waits again. Never returned to an offer.
inline constexpr intptr_t kOfferShowBusy = -1;
// How often a waiting show request looks at the state again.
inline constexpr uint32_t kOfferShowPollMs = 5;

// The offers thread's show request (WM_STUB_OFFER_SHOW on its window): waits while an offer is
// shown or closing, then has the UI thread show it and returns its answer. `wait` must answer the
// messages other threads send to the offers thread meanwhile (the shown offer's close request comes
// that way), and the wait ends with 0 when the module shuts down.
intptr_t WaitAndForwardShow(TOfferState& state, util::TFunctionRef<void(uint32_t milliseconds)> wait,
                            util::TFunctionRef<intptr_t()> forwardToUiThread);

// What the offers thread does with a close or resize request of the offer.
struct TOfferRequestRoute {
  bool forward = false;          // SendMessage to the UI thread's window; else the answer is 0
  uint32_t pauseAfterMs = 0;     // then this long (answering sent messages)
};
inline constexpr uint32_t kOfferClosePauseMs = 200;
TOfferRequestRoute RouteCloseRequest(const TOfferState& state);
TOfferRequestRoute RouteResizeRequest(const TOfferState& state);

}  // namespace stub::offers
