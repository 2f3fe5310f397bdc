/*
 * Adapts the main form's page control to the offers module's page interface, handing out control
 * pointers as opaque references and checking each reference against the page's current children
 * before using it.
 */
#include "OfferPage.h"

#include <algorithm>

#include "win32/Vcl/Dpi.h"

namespace stub::win {

// Device pixels to page units: 300 at 150% system scaling becomes 200.
void TOfferPage::SetWidth(int32_t width) { FPage.SetWidth(vcl::win::TDpiScale::System().UnscaleExtent(width)); }

void TOfferPage::EndUpdate() {
  FPage.EndUpdate();
  // Only the outermost EndUpdate (count back to 0) realigns, so nested updates lay out once.
  if (FPage.UpdateCount() == 0) FPage.Realign();
}

std::vector<offers::ControlRef> TOfferPage::Children() const {
  std::vector<offers::ControlRef> children;
  for (vcl::win::TControl* child : FPage.Controls()) children.push_back(reinterpret_cast<offers::ControlRef>(child));
  return children;
}

vcl::win::TControl* TOfferPage::Child(offers::ControlRef control) const {
  const auto& controls = FPage.Controls();
  // A reference to a control no longer on the page finds nothing and yields null.
  const auto it = std::find(controls.begin(), controls.end(), reinterpret_cast<vcl::win::TControl*>(control));
  return it == controls.end() ? nullptr : *it;
}

bool TOfferPage::IsVisible(offers::ControlRef control) const {
  const vcl::win::TControl* child = Child(control);
  return child != nullptr && child->Visible();
}

void TOfferPage::SetVisible(offers::ControlRef control, bool visible) {
  if (vcl::win::TControl* child = Child(control)) child->SetVisible(visible);
}

bool TOfferPage::KeepsVisible(offers::ControlRef control) const {
  // Only the footer is kept visible; with no footer, no control is.
  return FFooter != nullptr && reinterpret_cast<vcl::win::TControl*>(control) == FFooter;
}

}  // namespace stub::win
