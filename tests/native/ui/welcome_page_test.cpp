#include "Stub/Frame/WelcomePage.h"

#include <gtest/gtest.h>

#include <string>

#include "Project/Localizer.h"
#include "Project/Settings.h"
#include "Stub/Frame/Footer.h"
#include "Stub/uGlobals.h"
#include "Vcl/Form.h"
#include "Vcl/Html/Graphics.h"
#include "Vcl/LanguageMenu.h"
#include "fakes/FakeRegistry.h"
#include "fakes/LanguageResources.h"
#include "fakes/ScriptedLocale.h"
#include "ui/RecordingCanvas.h"

namespace frame = stub::frame;
using vcl::TRect;

namespace {

// The page fills the form's client width: 551 less the frame.
constexpr int32_t kPageWidth = 549;

TEST(WelcomePage, ControlsAsData) {
  const frame::TWelcomePageSpec spec = frame::WelcomePageSpec({}, kPageWidth);
  EXPECT_EQ(spec.Page.Font.Height, -13);
  EXPECT_TRUE(spec.Page.AutoHeight);
  EXPECT_EQ(spec.Row1Coll1.Width, 188);
  EXPECT_EQ(spec.Row1Coll2.Left, 188);
  EXPECT_EQ(spec.Row1Coll2.Width, 361);
  EXPECT_EQ(spec.ProductImage.Picture, u"ICON_PRODUCT");
  EXPECT_EQ(spec.ProductImage.Margins, vcl::TMargins(0, 8, 0, 0));
  EXPECT_EQ(spec.ProductLogo.Margins, vcl::TMargins(33, 1, 33, 27));
  EXPECT_EQ(spec.Title.Name, u"MSG_WELCOME_TITLE");
  EXPECT_EQ(spec.Title.Margins, vcl::TMargins(0, 7, 20, 5));
  EXPECT_TRUE(spec.Title.LinksUnderlined);
  EXPECT_EQ(spec.PanelButtons.Margins, vcl::TMargins(0, 5, 20, 5));

  EXPECT_EQ(spec.StartButton.Name, u"MSG_WELCOME_START_BUTTON");
  EXPECT_EQ((TRect{spec.StartButton.Left, spec.StartButton.Top, spec.StartButton.Width, spec.StartButton.Height}),
            (TRect{0, 5, 278, 45}));
  EXPECT_EQ(spec.StartButton.Font.Height, -18);
  EXPECT_EQ(spec.StartButton.Font.Color, vcl::clWhite);
  EXPECT_EQ(spec.StartButton.Picture, u"BUTTON_GREEN");
  EXPECT_EQ(spec.CancelButton.Left, 288);
  EXPECT_EQ(spec.CancelButton.Font.Color, vcl::clBlack);
  EXPECT_EQ(spec.CancelButton.PictureBorder, 3);

  EXPECT_EQ(spec.Footer.Height, 68);
  EXPECT_EQ(spec.Footer.BackgroundColor, 0x2A2A2A);
  EXPECT_EQ(spec.Footer.Font.Color, 0xBABABA);
  EXPECT_EQ(spec.LicenceLabel.Name, u"MSG_LICENSE_TEXT_ST");
  EXPECT_EQ(spec.LicenceLabel.Height, 64);
  EXPECT_EQ(spec.LicenceLabel.Margins, vcl::TMargins(188, 4, 40, 0));
  EXPECT_EQ(spec.LicenceLabel.Font.Color, 0xBABABA);
  EXPECT_EQ(spec.LicenceLabel.BackgroundColor, 0x2A2A2A);
  EXPECT_FALSE(spec.LicenceLabel.AutoHeight);
}

TEST(WelcomePage, AControlFontIsTheThemeFaceWithTheSpecsHeightAndColour) {
  const frame::TWelcomePageSpec spec = frame::WelcomePageSpec({}, kPageWidth);
  vcl::TFontDesc expected;  // the theme face, every other field the default
  expected.Height = -18;
  expected.Color = vcl::clWhite;
  EXPECT_EQ(vcl::TFontDesc(spec.StartButton.Font), expected);

  vcl::TFontSpec named;
  named.Name = u"Tahoma";
  EXPECT_EQ(vcl::TFontDesc(named).Name, u"Tahoma");
}

TEST(WelcomePage, OfferCheckBoxByCampaignClass) {
  struct Case {
    bool offerEnabled, offerChecked;
    uint8_t buildTypeCode;
    bool checkBox, offerAfter;
  } cases[] = {
      {false, true, 3, false, false},
      {true, true, 3, true, true},
      {true, false, 0, true, true},
      {true, true, frame::kBuildTypeCnet, false, false},  // cnet: no box and no offer for the run
  };
  for (const Case& c : cases) {
    const auto spec = frame::WelcomePageSpec({u"", c.offerEnabled, c.offerChecked, c.buildTypeCode}, kPageWidth);
    ASSERT_EQ(spec.OfferCheckBox.has_value(), c.checkBox);
    EXPECT_EQ(spec.OfferEnabled, c.offerAfter);
    if (c.checkBox) {
      EXPECT_EQ(spec.OfferCheckBox->Name, u"MSG_WELCOME_OFFER_CHECKBOX");
      EXPECT_EQ(spec.OfferCheckBox->Checked, c.offerChecked);
      EXPECT_EQ(spec.OfferCheckBox->Margins, vcl::TMargins(0, 2, 20, 2));
    }
  }
  // The decision is taken at the start click: the box's state, or the configuration without one.
  EXPECT_FALSE(frame::OfferEnabledAtStart(true, false));
  EXPECT_TRUE(frame::OfferEnabledAtStart(false, true));
  EXPECT_FALSE(frame::OfferEnabledAtStart(false, std::nullopt));
}

frame::TWelcomeLayoutFacts ColumnFacts(int32_t titleHeight) {
  frame::TWelcomeLayoutFacts facts;
  facts.ImageTop = 8;
  facts.ImageHeight = 120;
  facts.ImageMargins = vcl::TMargins(0, 8, 0, 0);
  facts.TitleTop = 7;
  facts.TitleHeight = titleHeight;
  facts.TitleMargins = vcl::TMargins(0, 7, 20, 5);
  facts.PanelWidth = 341;  // right column 361 less the margin of 20
  return facts;
}

TEST(WelcomePage, ButtonsLineUpWithThePictureWhileTheTitleIsShort) {
  struct Case {
    int32_t titleHeight;
    int32_t panelTopMargin;
  } cases[] = {{40, 36}, {75, 1}, {76, 5}, {120, 5}};
  for (const Case& c : cases) {
    const frame::TWelcomeLayout layout = frame::WelcomeLayout(ColumnFacts(c.titleHeight));
    EXPECT_EQ(layout.PanelTopMargin, c.panelTopMargin) << c.titleHeight;
    EXPECT_EQ(layout.StartWidth, 216);  // panel width - 125
    EXPECT_EQ(layout.CancelLeft, 226);
  }
}

// A language switch from a short title to a long one lays the page out again from its new facts:
// the raised margin goes back to 5 instead of leaving the buttons low.
TEST(WelcomePage, MarginGoesBackAfterALanguageSwitch) {
  frame::TWelcomeLayoutFacts facts = ColumnFacts(40);
  EXPECT_EQ(frame::WelcomeLayout(facts).PanelTopMargin, 36);
  facts.TitleHeight = 90;
  EXPECT_EQ(frame::WelcomeLayout(facts).PanelTopMargin, 5);
  facts.PanelWidth = 400;  // a wider window
  EXPECT_EQ(frame::WelcomeLayout(facts).StartWidth, 275);
}

// The stub's file name names the device; the title then says it, in every shipped language.
TEST(WelcomePage, TitleNamesTheDeviceOfTheFileName) {
  const auto fileName = stub::ParseSetupFileName(u"HP LaserJet 1020 Printer-driver.exe");
  ASSERT_EQ(fileName.setupNameErrorCode, u"HP LaserJet 1020 Printer");
  EXPECT_EQ(frame::WelcomeTitleKey(fileName.setupNameErrorCode), u"MSG_WELCOME_TITLE_ERROR_CODE");
  EXPECT_EQ(frame::WelcomeTitleKey(u""), u"MSG_WELCOME_TITLE");

  fakes::FakeResources resources;
  fakes::AddShippedLanguageResources(resources);
  fakes::ScriptedLocale locale;
  fakes::RecordingMessages messages;
  for (const auto& code : fakes::ShippedLanguages()) {
    SCOPED_TRACE(project::utils::ToUtf8(code));
    fakes::FakeRegistry registry;
    project::settings::WriteLanguage(registry, code);
    project::LocalizerConfig config;
    config.setupNameErrorCode = fileName.setupNameErrorCode;
    project::TLocalizer::Init({&resources, &locale, &messages, &registry, nullptr}, config);
    const auto table = project::TLocalizer::GetStringsTable();
    const std::u16string title = table->GetValueByName(std::u16string(frame::WelcomeTitleKey(config.setupNameErrorCode)));
    EXPECT_NE(title.find(u"HP LaserJet 1020 Printer"), std::u16string::npos);

    if (code == u"ENU") {
      // Measured with the fixed metrics at the title's width: the headline line (26) and two lines
      // of text (13 each). The short title moves the buttons down to the lower part of the picture:
      // the panel starts at 7 + 52 + 5 + 24 = 88 = 8 + 120 - 35 - 5.
      fakes::RecordingCanvas canvas;
      canvas.SelectFont(frame::PageFont());
      vcl::html::THTMLRender render;
      TRect rect{0, 0, 341, 1000};
      render.DrawHtmlCalcRect(canvas, title, rect, vcl::dtWordBreak);
      EXPECT_EQ(rect.Height(), 52);
      EXPECT_EQ(frame::WelcomeLayout(ColumnFacts(rect.Height())).PanelTopMargin, 24);
    }
    project::TLocalizer::Done();
  }
}

TEST(WelcomePage, FooterFrameLines) {
  fakes::RecordingCanvas canvas;
  frame::PaintFooterFrame(canvas, {0, 0, 549, 68});
  std::vector<TRect> bands;
  for (const fakes::CanvasCall& call : canvas.calls) {
    EXPECT_EQ(call.kind, fakes::CanvasCall::Kind::FillRect);
    EXPECT_EQ(call.color, 0x515151);
    bands.push_back(call.rect);
  }
  EXPECT_EQ(bands, (std::vector<TRect>{{0, 0, 1, 68}, {0, 1, 549, 3}, {548, 0, 549, 68}, {0, 67, 549, 68}}));
}

TEST(LanguageButton, CaptionPlusArrowAnd28High) {
  fakes::RecordingCanvas canvas;
  vcl::TFontDesc font = frame::PageFont();
  font.Height = vcl::kLanguageButtonFontHeight;
  // 7 characters of 7 pixels, the gap of 6 and the 10-pixel arrow of a 10 x 24 strip.
  EXPECT_EQ(vcl::LanguageButtonSize(canvas, u"English", font, {10, 24}), (vcl::TSize{3 + 49 + 6 + 10 + 3, 28}));
  EXPECT_EQ(vcl::LanguageButtonSize(canvas, u"Deutsch", font, {}), (vcl::TSize{3 + 49 + 3, 28}));  // no arrow picture
  // In the caption strip, centred on its height.
  const TRect button = vcl::LanguageButtonRect(vcl::FormCaptionRect({551, 300}), 16, {65, 28}, {});
  EXPECT_EQ(button.Top, 4);
  EXPECT_EQ(button.Bottom, 32);
}

}  // namespace
