#pragma once
// The welcome page: its controls as data, the title's key, the offer check box rules and the
// layout that lines the buttons up with the product picture. The Win32 page builds its controls
// from WelcomePageSpec and runs WelcomeLayout after every re-align.
#include <cstdint>
#include <optional>
#include <string_view>

#include "Stub/Frame/CustomPage.h"
#include "Stub/Frame/Footer.h"
#include "Vcl/Button.h"

namespace stub::frame {

constexpr int32_t kLeftColumnWidth = 188;
constexpr int32_t kButtonPanelTopMargin = 5;
constexpr int32_t kCancelButtonWidth = 115;
constexpr int32_t kButtonGap = 10;
constexpr uint8_t kBuildTypeCnet = 5;  // the campaign class that never shows the offer

constexpr std::u16string_view kWelcomeTitleKey = u"MSG_WELCOME_TITLE";
constexpr std::u16string_view kWelcomeTitleWithDeviceKey = u"MSG_WELCOME_TITLE_ERROR_CODE";
constexpr std::u16string_view kStartButtonKey = u"MSG_WELCOME_START_BUTTON";
constexpr std::u16string_view kCancelButtonKey = u"MSG_WELCOME_CANCEL_BUTTON";
constexpr std::u16string_view kOfferCheckBoxKey = u"MSG_WELCOME_OFFER_CHECKBOX";
constexpr std::u16string_view kLogoTitleKey = u"MSG_WELCOME_LOGO_TITLE";

// Cancel never closes the window itself: it sends WM_SYSCOMMAND with this to the main form, whose
// close request asks the close question.
constexpr uint32_t kCancelSysCommand = vcl::kScClose;

// The title names the device when the stub's file name carries one.
std::u16string_view WelcomeTitleKey(std::u16string_view setupNameErrorCode);

// The offer check box at construction: shown when the offer is enabled and the campaign is not of
// the cnet class; a cnet campaign also switches the offer off for the run.
struct TOfferCheckBoxDecision {
  bool ShowCheckBox = false;
  bool OfferEnabled = false;  // the configuration's OfferEnabled from now on
};
TOfferCheckBoxDecision DecideOfferCheckBox(bool offerEnabled, uint8_t buildTypeCode);
// OfferEnabled at the start click: the check box's state when there is one, else unchanged.
bool OfferEnabledAtStart(bool offerEnabled, std::optional<bool> checkBoxChecked);

struct TWelcomeConfig {
  std::u16string_view SetupNameErrorCode;
  bool OfferEnabled = false;
  bool OfferChecked = false;
  uint8_t BuildTypeCode = 3;
};

// Every control of the page, in creation order (the top-aligned ones stack in this order).
struct TWelcomePageSpec {
  TControlSpec Page;
  TControlSpec Row1;          // in the page, full width
  TControlSpec Row1Coll1;     // left column
  TControlSpec ProductImage;  // in the left column
  TControlSpec ProductLogo;
  TControlSpec Row1Coll2;  // right column
  TControlSpec Title;      // in the right column
  TControlSpec PanelButtons;
  TControlSpec StartButton;   // in the button panel, not aligned
  TControlSpec CancelButton;  // its click sends SC_CLOSE to the main form
  std::optional<TControlSpec> OfferCheckBox;  // in the right column
  TControlSpec Footer;                        // in the page, under the first row
  TControlSpec LicenceLabel;                  // in the footer
  bool OfferEnabled = false;                  // OfferEnabled after the check box rule
};
TWelcomePageSpec WelcomePageSpec(const TWelcomeConfig& config, int32_t pageWidth);

// The right column's width on every re-align.
constexpr int32_t RightColumnWidth(int32_t pageWidth) { return pageWidth - kLeftColumnWidth; }

// What UpdateLayout reads after the page has re-aligned its children.
struct TWelcomeLayoutFacts {
  int32_t ImageTop = 0;
  int32_t ImageHeight = 0;
  vcl::TMargins ImageMargins;
  int32_t TitleTop = 0;
  int32_t TitleHeight = 0;
  vcl::TMargins TitleMargins;
  int32_t PanelWidth = 0;
  int32_t StartLeft = 0;
};
struct TWelcomeLayout {
  int32_t PanelTopMargin = kButtonPanelTopMargin;
  int32_t StartWidth = 0;
  int32_t CancelLeft = 0;
};
// The button panel moves down to line the buttons up with the lower part of the product picture
// while the title is short, and back to its own margin (5) when the title is long enough, so a
// language change from a short title to a long one never leaves the buttons low. The start button
// takes the panel's width less the cancel button and the gap.
TWelcomeLayout WelcomeLayout(const TWelcomeLayoutFacts& facts);

}  // namespace stub::frame
