#pragma once
// TFrameCustomWelcome: the welcome page's frame: one row with the product picture and name in the
// left column and the title in the right column, then the licence footer. The right column takes
// the page's width less the left column on every re-align, and UpdateLayout runs after it.
#include <string>

#include "FrameCustomPage.h"
#include "Stub/Frame/WelcomePage.h"
#include "win32/Vcl/HtmlLabel.h"
#include "win32/Vcl/Image.h"

namespace stub::win {

// What the welcome page reads from the product configuration.
struct TWelcomeSettings {
  std::u16string SetupNameErrorCode;
  bool OfferEnabled = false;
  bool OfferChecked = false;
  uint8_t BuildTypeCode = 3;
  // The configuration's OfferEnabled, written by the campaign rule and at the start click; may be
  // null.
  bool* OfferEnabledTarget = nullptr;
};

class TFrameCustomWelcome : public TFrameCustomPage {
 public:
  TFrameCustomWelcome(HWND owner, TWelcomeSettings settings);

  void Realign() override;

  vcl::win::TImage* ProductImage() const { return FProductImage; }
  vcl::win::THtmlLabel* ProductLogo() const { return FProductLogo; }
  vcl::win::THtmlLabel* Title() const { return FRow2Title; }
  vcl::win::TPanel* RightColumn() const { return FRow1Coll2; }

 protected:
  const wchar_t* ClassName() const override { return L"TFrameCustomWelcome"; }
  // The rows first, then the footer and the texts.
  void CreateControls() override;
  vcl::win::TControlPtr<vcl::win::TPanel> CreateFooter() override;

  // After the page re-aligned its children.
  virtual void UpdateLayout();
  void CreateRow1();
  void CreateRow1Coll1();
  virtual void CreateRow1Coll2();

  const TWelcomeSettings& Settings() const { return FSettings; }
  // The page's controls as data, for the page's width when the construction began.
  const frame::TWelcomePageSpec& Spec() const { return FSpec; }

 private:
  TWelcomeSettings FSettings;
  frame::TWelcomePageSpec FSpec;
  vcl::win::TPanel* FRow1 = nullptr;
  vcl::win::TPanel* FRow1Coll1 = nullptr;
  vcl::win::TPanel* FRow1Coll2 = nullptr;
  vcl::win::THtmlLabel* FRow2Title = nullptr;
  vcl::win::TImage* FProductImage = nullptr;
  vcl::win::THtmlLabel* FProductLogo = nullptr;
};

}  // namespace stub::win
