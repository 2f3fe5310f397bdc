#include "Stub/Offers.h"

#include <algorithm>

#include "Stub/uThemes.h"

namespace stub::offers {

TOfferFit FitOffer(const vcl::TRect& mainWindow, const vcl::TRect& mainClient, const vcl::TRect& offerWindow,
                   int32_t borderWidth) {
  TOfferFit fit;
  fit.container = vcl::TRect{0, 0, offerWindow.Width(), offerWindow.Height()};
  fit.pageWidth = offerWindow.Width();
  const int32_t need = offerWindow.Width() + std::max(0, mainWindow.Width() - mainClient.Width());
  if (need < fit.pageWidth + 2 * borderWidth)
    fit.mainFormSize = vcl::TSize{fit.pageWidth + 2 * borderWidth, mainWindow.Height()};
  return fit;
}

TOffersModule::TOffersModule(IOffersWindows& windows, WindowRef mainWindow)
    : FWindows(windows), FMainWindow(mainWindow) {
  ResetParams();
}

intptr_t TOffersModule::Show(IOfferPage* page) {
  // At shutdown the form is going: a request that reaches it while the offers thread is being ended
  // is not shown (nothing would give the offer window back).
  if (page == nullptr || FState.ShuttingDown()) return 0;
  if (!FWindows.IsOfferWindow(FOfferRequest.load())) return 0;
  if (!FState.BeginShow()) return kOfferShowBusy;
  if (!FWindows.MainFormShownNormally()) FWindows.ShowMainForm();

  FOffer = FOfferRequest.load();
  FParams.Page = page;
  FParams.OldOfferParent = FWindows.GetParent(FOffer);
  FParams.OldPageRect = page->Bounds();
  FParams.PageDisabledControls.clear();
  FParams.OldMainFormRect = FWindows.MainFormWindowRect();

  page->BeginUpdate();
  for (ControlRef control : page->Children()) {
    if (page->KeepsVisible(control) || !page->IsVisible(control)) continue;
    FParams.PageDisabledControls.push_back(control);
    page->SetVisible(control, false);
  }
  FParams.Container = FWindows.CreateContainer(*page);
  if (!FParams.Container) {
    // No window for the container: the page stays as it was and the offer where it is.
    for (ControlRef control : FParams.PageDisabledControls) page->SetVisible(control, true);
    page->EndUpdate();
    ResetParams();
    FState.AbandonShow();
    return 0;
  }
  FWindows.SetParent(FOffer, FParams.Container->Window());
  // An offer that does not take its show in time is given back as if the setup had closed it.
  if (!FWindows.SendShow(FOffer, FParams.Container->Window())) CloseOffer(kOfferClosedByStubModalResult, false);
  // The offer may have asked to close while it was being told (a sent message is answered during
  // the send); the close has then given everything back already.
  if (!FState.IsShown() || !FParams.Container) {
    page->EndUpdate();
    return 0;
  }

  Fit(false);
  FParams.Container->AlignTop();
  page->EndUpdate();
  FParams.Container->Show();
  FWindows.ShowMainForm();
  FParams.Container->StartUpdates();
  return 1;
}

intptr_t TOffersModule::Resize() {
  Fit(true);
  return 1;
}

void TOffersModule::Fit(bool showForm) {
  if (FOffer == 0 || !FParams.Container || FParams.Page == nullptr) return;
  const TOfferFit fit = FitOffer(FWindows.MainFormWindowRect(), FWindows.MainFormClientRect(),
                                 FWindows.WindowRect(FOffer), ThemeBorderWidth);
  FParams.Container->SetBounds(fit.container);
  FParams.Page->SetWidth(fit.pageWidth);
  if (fit.mainFormSize) FWindows.ResizeMainForm(*fit.mainFormSize);
  if (showForm) FWindows.ShowMainForm();
}

void TOffersModule::CloseOffer(int32_t modalResult, bool byCallBack) {
  if (!FState.BeginClose()) return;
  const WindowRef offer = FOffer;
  if (offer != 0 && FParams.Page != nullptr) {
    RestorePage();
    ResetParams();
    FWindows.PostClosed(offer, modalResult, byCallBack);
  } else {
    ResetParams();
  }
  FState.EndClose();
}

TOfferTick TOffersModule::UpdateTick() {
  if (!FState.IsShown()) return TOfferTick::otNone;
  if (!FWindows.IsOfferWindow(FOffer)) return TOfferTick::otOfferGone;
  return TOfferTick::otUpdate;
}

void TOffersModule::CloseGoneOffer(WindowRef offer) {
  // Otherwise the page would stay hidden behind an empty container for good, and every later
  // offer would wait for this one.
  if (offer == 0 || offer != FOffer || FWindows.IsOfferWindow(offer)) return;
  CloseOffer(kOfferClosedByStubModalResult, false);
}

void TOffersModule::RestorePage() {
  IOfferPage& page = *FParams.Page;
  page.BeginUpdate();
  if (FParams.Container) FParams.Container->Hide();
  for (ControlRef control : FParams.PageDisabledControls) page.SetVisible(control, true);
  // The offer leaves the container before the container (and its timer) is destroyed; a child
  // window would otherwise go down with it.
  FWindows.SetParent(FOffer, FParams.OldOfferParent);
  FParams.Container.reset();
  page.SetBounds(FParams.OldPageRect);
  FParams.PageDisabledControls.clear();
  page.EndUpdate();

  FWindows.ResizeMainForm(FParams.OldMainFormRect.Size());
  FWindows.RealignMainForm();

  const TMainFormRestore restore = MainFormRestore(FStubParams);
  FWindows.SetMainFormIcon(restore.icon);
  if (restore.showCaptionText) FWindows.SetMainFormShowCaptionText(*restore.showCaptionText);
  if (restore.caption) FWindows.SetMainFormCaption(*restore.caption);
}

void TOffersModule::ResetParams() {
  FParams.Container.reset();
  FParams = TOfferParams();
  FStubParams.Reset();
  FOffer = 0;
}

int32_t TOffersModule::CaptionColor(int32_t formBackground) const {
  return FState.IsShown() ? FStubParams.MainFormCaptionColor() : formBackground;
}

void TOffersModule::BeforeShowCaptionTextChange(bool current) {
  if (FState.IsShown()) FStubParams.SaveShowCaptionText(current);
}

void TOffersModule::BeforeIconChange(std::u16string_view currentResourceName) {
  if (FState.IsShown()) FStubParams.SaveIcon(currentResourceName);
}

void TOffersModule::BeforeCaptionChange(std::u16string_view currentCaption) {
  if (FState.IsShown()) FStubParams.SaveCaptionText(currentCaption);
}

}  // namespace stub::offers
