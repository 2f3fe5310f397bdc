#pragma once
// The page that hosts an offer, as the offers module sees it: the main form's current page control.
#include "Stub/Offers.h"
#include "win32/Vcl/Control.h"

namespace stub::win {

class TOfferPage : public offers::IOfferPage {
 public:
  // footer: the page's footer, which stays shown under the offer (the status and the progress
  // stay in sight); null when the page has none.
  TOfferPage(vcl::win::TControl& page, vcl::win::TControl* footer) : FPage(page), FFooter(footer) {}

  vcl::win::TControl& Control() const { return FPage; }

  vcl::TRect Bounds() const override { return FPage.WindowRect(); }
  void SetBounds(const vcl::TRect& bounds) override { FPage.SetBounds(bounds); }
  // In device pixels, as the offer window measures itself.
  void SetWidth(int32_t width) override;
  void BeginUpdate() override { FPage.BeginUpdate(); }
  // The last EndUpdate lays the page out again.
  void EndUpdate() override;
  std::vector<offers::ControlRef> Children() const override;
  bool IsVisible(offers::ControlRef control) const override;
  void SetVisible(offers::ControlRef control, bool visible) override;
  bool KeepsVisible(offers::ControlRef control) const override;

  // The control behind a reference; null when it is no longer the page's child.
  vcl::win::TControl* Child(offers::ControlRef control) const;

 private:
  vcl::win::TControl& FPage;
  vcl::win::TControl* FFooter;
};

}  // namespace stub::win
