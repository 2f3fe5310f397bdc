/*
 * Turns the welcome configuration into control specs, chooses the title key and applies the offer
 * check box rule, whose OfferEnabled result replaces the configuration's. The footer and licence
 * label come from the footer builders. WelcomeLayout then moves the button panel and sizes the
 * buttons from positions measured after each re-align.
 */
#include "Stub/Frame/WelcomePage.h"

#include <algorithm>

namespace stub::frame {

std::u16string_view WelcomeTitleKey(std::u16string_view setupNameErrorCode) {
  return setupNameErrorCode.empty() ? kWelcomeTitleKey : kWelcomeTitleWithDeviceKey;
}

TOfferCheckBoxDecision DecideOfferCheckBox(bool offerEnabled, uint8_t buildTypeCode) {
  if (!offerEnabled) return {false, false};
  // Build type 5 both hides the box and turns the offer off, even when the configuration enabled
  // it.
  if (buildTypeCode == kBuildTypeCnet) return {false, false};
  return {true, true};
}

bool OfferEnabledAtStart(bool offerEnabled, std::optional<bool> checkBoxChecked) {
  // A check box, when present, decides even when unchecked; nullopt keeps offerEnabled.
  return checkBoxChecked ? *checkBoxChecked : offerEnabled;
}

namespace {

TControlSpec HtmlLabel(std::u16string_view name, const vcl::TFontSpec& font, vcl::TMargins margins) {
  TControlSpec label;
  label.Kind = TControlKind::ckHtmlLabel;
  label.Name = name;
  label.Align = vcl::TControlAlign::allTop;
  label.Font = font;
  label.LinksUnderlined = true;
  label.WordWrap = true;
  label.AutoHeight = true;
  label.Margins = margins;
  return label;
}

TControlSpec Panel(int32_t left, int32_t top, int32_t width) {
  TControlSpec panel;
  panel.Kind = TControlKind::ckPanel;
  panel.Left = left;
  panel.Top = top;
  panel.Width = width;
  panel.AutoHeight = true;
  return panel;
}

}  // namespace

TWelcomePageSpec WelcomePageSpec(const TWelcomeConfig& config, int32_t pageWidth) {
  TWelcomePageSpec spec;
  spec.Page = PageSpec();
  const vcl::TFontSpec font = spec.Page.Font;

  spec.Row1 = Panel(0, kUnset, pageWidth);
  spec.Row1.Align = vcl::TControlAlign::allTop;

  spec.Row1Coll1 = Panel(0, 0, kLeftColumnWidth);
  spec.ProductImage.Kind = TControlKind::ckImage;
  spec.ProductImage.Picture = u"ICON_PRODUCT";
  spec.ProductImage.Center = true;
  spec.ProductImage.Align = vcl::TControlAlign::allTop;
  spec.ProductImage.Left = 0;
  spec.ProductImage.Height = 120;
  spec.ProductImage.Margins = vcl::TMargins(0, 8, 0, 0);
  spec.ProductLogo = HtmlLabel(kLogoTitleKey, font, vcl::TMargins(33, 1, 33, 27));
  spec.ProductLogo.LineSpace = -4;

  // The right column starts where the left one ends (188) and takes the rest of the page: a page
  // 800 wide gives 612.
  spec.Row1Coll2 = Panel(kLeftColumnWidth, 0, RightColumnWidth(pageWidth));
  spec.Title = HtmlLabel(WelcomeTitleKey(config.SetupNameErrorCode), font, vcl::TMargins(0, 7, 20, 5));

  spec.PanelButtons.Kind = TControlKind::ckPanel;
  spec.PanelButtons.Align = vcl::TControlAlign::allTop;
  spec.PanelButtons.Height = 55;
  spec.PanelButtons.Margins = vcl::TMargins(0, kButtonPanelTopMargin, 20, 5);

  spec.StartButton.Kind = TControlKind::ckButton;
  spec.StartButton.Name = kStartButtonKey;
  spec.StartButton.Left = 0;
  spec.StartButton.Top = 5;
  spec.StartButton.Width = 278;  // until the first layout
  spec.StartButton.Height = 45;
  spec.StartButton.Font = FontWith(font, -18, vcl::clWhite);
  spec.StartButton.Picture = u"BUTTON_GREEN";
  spec.StartButton.WordWrap = true;

  spec.CancelButton.Kind = TControlKind::ckButton;
  spec.CancelButton.Name = kCancelButtonKey;
  spec.CancelButton.Top = 5;
  spec.CancelButton.Width = kCancelButtonWidth;
  // Placed from the provisional start width, 0 + 278 + 10 = 288; WelcomeLayout recomputes both
  // after the first layout.
  spec.CancelButton.Left = spec.StartButton.Left + spec.StartButton.Width + kButtonGap;
  spec.CancelButton.Height = 45;
  spec.CancelButton.Font = FontWith(font, -14, vcl::clBlack);
  spec.CancelButton.Picture = u"BUTTON_CANCEL";
  spec.CancelButton.PictureBorder = 3;

  const TOfferCheckBoxDecision offer = DecideOfferCheckBox(config.OfferEnabled, config.BuildTypeCode);
  spec.OfferEnabled = offer.OfferEnabled;
  if (offer.ShowCheckBox) {
    TControlSpec box;
    box.Kind = TControlKind::ckCheckBox;
    box.Name = kOfferCheckBoxKey;
    box.Font = font;
    box.Align = vcl::TControlAlign::allTop;
    box.WordWrap = true;
    box.AutoHeight = true;
    box.Margins = vcl::TMargins(0, 2, 20, 2);
    box.Checked = config.OfferChecked;
    spec.OfferCheckBox = box;
  }

  spec.Footer = FooterSpec(font);
  // Built from the finished footer spec, so the label takes the footer's height, colour and font.
  spec.LicenceLabel = LicenceLabelSpec(spec.Footer);
  return spec;
}

TWelcomeLayout WelcomeLayout(const TWelcomeLayoutFacts& facts) {
  TWelcomeLayout layout;
  // The picture's bottom less 35, where its top is the larger of its top and its top margin. Top
  // 8, height 120 and bottom margin 0 give 128 - 35 = 93.
  const int32_t a = std::max(facts.ImageTop, facts.ImageMargins.Top()) + facts.ImageHeight +
                    facts.ImageMargins.Bottom() - 35;
  const int32_t b = std::max(facts.TitleTop, facts.TitleMargins.Top()) + facts.TitleHeight +
                    facts.TitleMargins.Bottom() + kButtonPanelTopMargin;
  // b is the title's bottom plus the panel's own margin of 5: a title ending at 60 gives 65. When
  // a is larger, the margin becomes a - b (93 - 65 = 28); otherwise it falls back to 5.
  layout.PanelTopMargin = a > b ? a - b : kButtonPanelTopMargin;
  // The start button fills the panel less the cancel button and the gap: a panel 392 wide gives
  // 392 - 125 = 267.
  layout.StartWidth = facts.PanelWidth - (kCancelButtonWidth + kButtonGap);
  layout.CancelLeft = facts.StartLeft + layout.StartWidth + kButtonGap;
  return layout;
}

}  // namespace stub::frame
