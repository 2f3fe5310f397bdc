#pragma once
// TOffers: the setup window's side of offers, windows of other programs shown inside its page. The
// main form starts it once its window exists (Init), closes a shown offer when it closes
// (CloseOffer) and ends it at shutdown (Done). Offer programs find its thread's window through the
// main form's value query 2.
#include <windows.h>

#include <cstdint>

#include "OffersWindows.h"
#include "Vcl/MainFormValues.h"

namespace stub::win {

class TOffers {
 public:
  // Once, with the main form's window; hooks give the form's icon and caption back after an offer.
  static void Init(HWND mainWindow, TOffersFormHooks hooks = {});
  // Closes a shown offer (modal result 2), ends the offers thread (a request waiting for the window
  // is answered 0) and frees the module. Nothing before Init.
  static void Done();
  // Closes the offer shown; nothing when none is.
  static void CloseOffer(int32_t modalResult, bool byCallBack);

  static bool Initialized();
  // The offers thread's window; 0 before Init.
  static HWND OffersWindow();
  // The module as the main form sees it; the do-nothing one before Init and after Done.
  static vcl::IMainFormOffers& MainFormOffers();
};

// The main form's offers: the module while it runs, nothing before and after.
class TOffersLink : public vcl::IMainFormOffers {
 public:
  bool Initialized() const override { return TOffers::MainFormOffers().Initialized(); }
  bool OfferShown() const override { return TOffers::MainFormOffers().OfferShown(); }
  uintptr_t ThreadWindow() const override { return TOffers::MainFormOffers().ThreadWindow(); }
  int32_t CaptionDecrement() const override { return TOffers::MainFormOffers().CaptionDecrement(); }
  void SetCaptionDecrement(int32_t value) override { TOffers::MainFormOffers().SetCaptionDecrement(value); }
  vcl::TColor CaptionColor() const override { return TOffers::MainFormOffers().CaptionColor(); }
  void SetCaptionColor(vcl::TColor value) override { TOffers::MainFormOffers().SetCaptionColor(value); }
  void SaveShowCaptionText(bool value) override { TOffers::MainFormOffers().SaveShowCaptionText(value); }
  void SaveIcon(std::u16string_view name) override { TOffers::MainFormOffers().SaveIcon(name); }
  void SaveCaption(std::u16string_view caption) override { TOffers::MainFormOffers().SaveCaption(caption); }
  void CloseOffer() override { TOffers::MainFormOffers().CloseOffer(); }
};

}  // namespace stub::win
