/*
 * Adds the offer decision, the start and cancel buttons and an optional offer check box to the
 * welcome page's right column, and places the buttons after every layout. DecideOffer keeps
 * FOfferEnabled and the settings' target in step: first from the description when the column is
 * made, then at the start click, combined with the check box.
 */
#include "FrameWelcome.h"

#include <optional>

namespace stub::win {

void TFrameWelcome::CreateRow1Coll2() {
  TFrameCustomWelcome::CreateRow1Coll2();
  const frame::TWelcomePageSpec& spec = Spec();
  // Decided before any click, so the target holds the description's value even if Start is never
  // pressed.
  DecideOffer(spec.OfferEnabled);
  FPanelButtons = &AddControl<vcl::win::TPanel>(*RightColumn(), spec.PanelButtons);
  FStartButton = &AddControl<vcl::win::TButton>(*FPanelButtons, spec.StartButton);
  FStartButton->SetOnClick([this](vcl::win::TControl&) { StartClick(); });
  FCancelButton = &AddControl<vcl::win::TButton>(*FPanelButtons, spec.CancelButton);
  // Never closes the window itself: the main form's close request asks its question.
  FCancelButton->SetOnClick([this](vcl::win::TControl&) {
    PostMessageW(Owner(), WM_SYSCOMMAND, frame::kCancelSysCommand, 0);
  });
  // Without a check box in the description, StartClick passes an empty optional.
  if (spec.OfferCheckBox) FOfferCheckBox = &AddControl<vcl::win::TCheckBox>(*RightColumn(), *spec.OfferCheckBox);
}

void TFrameWelcome::UpdateLayout() {
  TFrameCustomWelcome::UpdateLayout();
  // UpdateLayout can run from Realign before these controls exist.
  if (!FPanelButtons || !Title()) return;
  frame::TWelcomeLayoutFacts facts;
  // Without an image the facts keep their default image values.
  if (vcl::win::TImage* image = ProductImage()) {
    facts.ImageTop = image->Top();
    facts.ImageHeight = image->Height();
    facts.ImageMargins = image->Margins();
  }
  facts.TitleTop = Title()->Top();
  facts.TitleHeight = Title()->Height();
  facts.TitleMargins = Title()->Margins();
  facts.PanelWidth = FPanelButtons->Width();
  facts.StartLeft = FStartButton->Left();
  const frame::TWelcomeLayout layout = frame::WelcomeLayout(facts);
  // The column is re-aligned only when the margin really changes, so layouts with unchanged facts
  // do no extra alignment.
  if (FPanelButtons->Margins().Top() != layout.PanelTopMargin) {
    FPanelButtons->Margins().SetTop(layout.PanelTopMargin);
    RightColumn()->Realign();
  }
  FStartButton->SetWidth(layout.StartWidth);
  FCancelButton->SetLeft(layout.CancelLeft);
}

void TFrameWelcome::DecideOffer(bool offerEnabled) {
  FOfferEnabled = offerEnabled;
  if (Settings().OfferEnabledTarget) *Settings().OfferEnabledTarget = offerEnabled;
}

void TFrameWelcome::StartClick() {
  std::optional<bool> checked;
  if (FOfferCheckBox) checked = FOfferCheckBox->Checked();
  DecideOffer(frame::OfferEnabledAtStart(FOfferEnabled, checked));
  // The start handler runs only after the offer has been decided and written to the target.
  if (FOnStartInstall) FOnStartInstall(*this);
}

}  // namespace stub::win
