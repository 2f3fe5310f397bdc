#pragma once
// TOfferContainer: the panel at the top of the page that an offer window of another program is put
// in. While the offer is shown its timer tells the offer about every 450 ms that it still is; the
// timer goes with the container's window.
#include "Utils/Callback.h"

#include "Stub/Offers.h"
#include "win32/Vcl/Panel.h"

namespace stub::win {

class TOfferContainer : public vcl::win::TPanel {
 public:
  // shouldPostUpdate: asked on every tick (the offer may be closing).
  TOfferContainer(HWND owner, HWND offer, util::TCallback<bool()> shouldPostUpdate);

  // In device pixels, as the offer window measures itself.
  void SetOfferBounds(const vcl::TRect& bounds);
  // Hidden, it tells the offer nothing until StartUpdates.
  void Hide() override;
  void StartUpdates() { FUpdateOfferTimerActive = true; }

  bool UpdatesActive() const { return FUpdateOfferTimerActive; }

 protected:
  const wchar_t* ClassName() const override { return L"TOfferContainer"; }
  // The offer window paints itself: the panel never paints over it.
  void CreateParams(vcl::win::TWindowParams& params) override;
  void CreateHandle() override;
  void DestroyHandle() override;
  void WndProc(vcl::win::TMessage& message) override;

 private:
  void UpdateOffer();

  HWND FOffer;
  util::TCallback<bool()> FShouldPostUpdate;
  bool FUpdateOfferTimerActive = false;
};

}  // namespace stub::win
