#pragma once
// TFrameWelcome: the welcome page: the green Start button and Cancel beside it under the title,
// and the offer check box when the campaign allows it. Start decides the offer and raises
// OnStartInstall; Cancel asks the main form to close (its close question).
#include "Utils/Callback.h"

#include "FrameCustomWelcome.h"
#include "win32/Vcl/Button.h"
#include "win32/Vcl/CheckBox.h"

namespace stub::win {

class TFrameWelcome;
using TFrameEvent = util::TCallback<void(TFrameCustomPage& sender)>;

class TFrameWelcome : public TFrameCustomWelcome {
 public:
  using TFrameCustomWelcome::TFrameCustomWelcome;

  void SetOnStartInstall(TFrameEvent handler) { FOnStartInstall = std::move(handler); }
  // OfferEnabled as the page sees it: after the campaign rule, then after the start click.
  bool OfferEnabled() const { return FOfferEnabled; }

  vcl::win::TButton* StartButton() const { return FStartButton; }
  vcl::win::TButton* CancelButton() const { return FCancelButton; }
  vcl::win::TPanel* ButtonPanel() const { return FPanelButtons; }
  vcl::win::TCheckBox* OfferCheckBox() const { return FOfferCheckBox; }

 protected:
  const wchar_t* ClassName() const override { return L"TFrameWelcome"; }
  void CreateRow1Coll2() override;
  void UpdateLayout() override;

 private:
  void StartClick();
  void DecideOffer(bool offerEnabled);

  vcl::win::TButton* FCancelButton = nullptr;
  vcl::win::TPanel* FPanelButtons = nullptr;
  vcl::win::TCheckBox* FOfferCheckBox = nullptr;
  vcl::win::TButton* FStartButton = nullptr;
  TFrameEvent FOnStartInstall;
  bool FOfferEnabled = false;
};

}  // namespace stub::win
