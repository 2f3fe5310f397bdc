#pragma once
// The offers module behind the main form's IMainFormOffers once TOffers.Init has run; before that
// the form uses TNoOffers, so values 1 and 2 answer 0.
#include <cstdint>

#include "Stub/Offers.h"
#include "Vcl/MainFormValues.h"

namespace vcl {

class TMainFormOffers : public IMainFormOffers {
 public:
  // threadWindow: the offers thread's message window.
  TMainFormOffers(stub::offers::TOffersModule& module, uintptr_t threadWindow)
      : FModule(module), FThreadWindow(threadWindow) {}

  bool Initialized() const override { return true; }
  bool OfferShown() const override { return FModule.OfferShown(); }
  uintptr_t ThreadWindow() const override { return FThreadWindow; }
  int32_t CaptionDecrement() const override { return FModule.MainFormCaptionDecrement(); }
  void SetCaptionDecrement(int32_t value) override { FModule.SetMainFormCaptionDecrement(value); }
  TColor CaptionColor() const override { return FModule.StubParams().MainFormCaptionColor(); }
  void SetCaptionColor(TColor value) override { FModule.SetMainFormCaptionColor(value); }
  void SaveShowCaptionText(bool value) override { FModule.BeforeShowCaptionTextChange(value); }
  void SaveIcon(std::u16string_view resourceName) override { FModule.BeforeIconChange(resourceName); }
  void SaveCaption(std::u16string_view caption) override { FModule.BeforeCaptionChange(caption); }
  void CloseOffer() override { FModule.CloseForMainForm(); }

 private:
  stub::offers::TOffersModule& FModule;
  uintptr_t FThreadWindow;
};

}  // namespace vcl
