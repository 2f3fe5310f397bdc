/*
 * Hosts another program's offer window in a panel and posts it the Update message on a timer that
 * lives with the panel's window handle. FUpdateOfferTimerActive gates every tick: Hide clears it,
 * StartUpdates sets it, and each update clears it and then sets it again.
 */
#include "OfferContainer.h"

#include <utility>

#include "OffersMessages.h"
#include "win32/Vcl/Dpi.h"

namespace stub::win {

namespace {
constexpr UINT_PTR kUpdateTimerId = 1;
}  // namespace

TOfferContainer::TOfferContainer(HWND owner, HWND offer, util::TCallback<bool()> shouldPostUpdate)
    : TPanel(owner), FOffer(offer), FShouldPostUpdate(std::move(shouldPostUpdate)) {}

void TOfferContainer::SetOfferBounds(const vcl::TRect& bounds) {
  // Bounds arrive in device pixels: the origin goes through Unscale and the size through
  // UnscaleExtent at the system DPI.
  const auto scale = vcl::win::TDpiScale::System();
  TPanel::SetBounds(scale.Unscale(bounds.Left), scale.Unscale(bounds.Top), scale.UnscaleExtent(bounds.Width()),
                    scale.UnscaleExtent(bounds.Height()));
}

void TOfferContainer::CreateParams(vcl::win::TWindowParams& params) {
  TPanel::CreateParams(params);
  params.Style |= WS_CLIPCHILDREN;
}

void TOfferContainer::Hide() {
  FUpdateOfferTimerActive = false;
  TPanel::Hide();
}

void TOfferContainer::CreateHandle() {
  TPanel::CreateHandle();
  // The timer starts only once the handle exists; it keeps ticking while hidden, and the flag
  // stops the updates.
  if (Handle()) SetTimer(Handle(), kUpdateTimerId, offers::kOfferUpdateIntervalMs, nullptr);
}

void TOfferContainer::DestroyHandle() {
  if (Handle()) KillTimer(Handle(), kUpdateTimerId);
  TPanel::DestroyHandle();
}

void TOfferContainer::UpdateOffer() {
  // Cleared while the offer is told, so that a tick that arrives meanwhile does not tell it twice.
  FUpdateOfferTimerActive = false;
  // With no callback the update is always posted; otherwise only when the callback returns true.
  if (!FShouldPostUpdate || FShouldPostUpdate()) PostMessageW(FOffer, OffersMessages().Update, 0, 0);
  FUpdateOfferTimerActive = true;
}

void TOfferContainer::WndProc(vcl::win::TMessage& message) {
  if (message.Msg == WM_TIMER && message.WParam == kUpdateTimerId) {
    if (FUpdateOfferTimerActive) UpdateOffer();
    message.Result = 0;
    return;
  }
  // While updates are active this message also triggers one, but unlike the timer tick it still
  // goes on to the panel.
  if (message.Msg == vcl::win::CM_NOTIFYCHILDREN && FUpdateOfferTimerActive) UpdateOffer();
  TPanel::WndProc(message);
}

}  // namespace stub::win
