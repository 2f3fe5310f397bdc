/*
 * Builds the welcome page from its description: CreateControls computes FSpec from the settings
 * and the current width, makes row 1 with its two columns, then lets the base add the footer and
 * localize. Realign widens the right column before the panel re-aligns and runs UpdateLayout after
 * it.
 */
#include "FrameCustomWelcome.h"

#include "FrameFooter.h"

namespace stub::win {

namespace {

frame::TWelcomeConfig ConfigOf(const TWelcomeSettings& settings) {
  frame::TWelcomeConfig config;
  config.SetupNameErrorCode = settings.SetupNameErrorCode;
  config.OfferEnabled = settings.OfferEnabled;
  config.OfferChecked = settings.OfferChecked;
  config.BuildTypeCode = settings.BuildTypeCode;
  return config;
}

}  // namespace

TFrameCustomWelcome::TFrameCustomWelcome(HWND owner, TWelcomeSettings settings)
    : TFrameCustomPage(owner), FSettings(std::move(settings)) {}


void TFrameCustomWelcome::CreateControls() {
  // Computed once, for the width at this moment; later width changes only resize the right column
  // in Realign.
  FSpec = frame::WelcomePageSpec(ConfigOf(FSettings), Width());
  CreateRow1();
  TFrameCustomPage::CreateControls();
}

vcl::win::TControlPtr<vcl::win::TPanel> TFrameCustomWelcome::CreateFooter() {
  return vcl::win::Create<TFrameFooter>(Handle());
}

void TFrameCustomWelcome::CreateRow1() {
  // The row comes before its columns, which join its child list in creation order.
  FRow1 = &AddControl<vcl::win::TPanel>(*this, FSpec.Row1);
  CreateRow1Coll1();
  CreateRow1Coll2();
}

void TFrameCustomWelcome::CreateRow1Coll1() {
  FRow1Coll1 = &AddControl<vcl::win::TPanel>(*FRow1, FSpec.Row1Coll1);
  FProductImage = &AddControl<vcl::win::TImage>(*FRow1Coll1, FSpec.ProductImage);
  FProductLogo = &AddControl<vcl::win::THtmlLabel>(*FRow1Coll1, FSpec.ProductLogo);
}

void TFrameCustomWelcome::CreateRow1Coll2() {
  FRow1Coll2 = &AddControl<vcl::win::TPanel>(*FRow1, FSpec.Row1Coll2);
  FRow2Title = &AddControl<vcl::win::THtmlLabel>(*FRow1Coll2, FSpec.Title);
}

void TFrameCustomWelcome::Realign() {
  // Realign may run before the controls exist, hence the null checks; the width is set first so
  // the children align into it.
  if (FRow1Coll2) FRow1Coll2->SetWidth(frame::RightColumnWidth(Width()));
  TFrameCustomPage::Realign();
  if (FRow1) UpdateLayout();
}

void TFrameCustomWelcome::UpdateLayout() { UpdateChildControls(true); }

}  // namespace stub::win
