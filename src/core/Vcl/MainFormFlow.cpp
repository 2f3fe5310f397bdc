#include "Vcl/MainFormFlow.h"

namespace vcl {

TMainFormFlow::TMainFormFlow(IMainFormHost& host, IMainFormOffers& offers, bool silentRun, bool skipStartPage)
    : FHost(host),
      FOffers(offers),
      FSilentRun(silentRun),
      FCurrentPageKind(skipStartPage ? TPageKind::pkProgress : TPageKind::pkStart) {}

void TMainFormFlow::ShowFirstPage() {
  if (!FSilentRun) ShowPage(FCurrentPageKind);
}

void TMainFormFlow::ShowPage(TPageKind page) {
  if (FSilentRun) return;
  if (page == FCurrentPageKind && PageExists(page)) return;
  // An offer lives inside the page it was shown on: hidden with that page it would stay shown to its
  // program but unseen, and hold off every later offer. It is given back first (modal result 2, not
  // by its request); its program may ask again and is then shown on the new page.
  if (FOffers.Initialized() && FOffers.OfferShown()) FOffers.CloseOffer();
  FHost.HideForm();
  if (PageExists(FCurrentPageKind)) FHost.SetPageVisible(FCurrentPageKind, false);
  FCurrentPageKind = page;
  FHost.SetLanguageButtonVisible(page == TPageKind::pkStart);
  if (!PageExists(page)) {
    FHost.CreatePage(page);
    FPages[Index(page)] = true;
  }
  FHost.SetPageVisible(page, true);
  Show();
}

void TMainFormFlow::Show() {
  if (HasPage()) FHost.ShowForm();
}

int32_t TMainFormFlow::ShowMessageBox(std::u16string_view textKey, uint32_t flags) {
  struct DialogScope {
    bool& shown;
    explicit DialogScope(bool& flag) : shown(flag) { shown = true; }
    ~DialogScope() { shown = false; }
  } scope(FIsDialogShow);
  return FHost.MessageBox(textKey, flags);
}

void TMainFormFlow::PauseOrResume() {
  if (FHost.InstallerState() == kInstallerStopped) {
    FHost.StartInstaller();
    return;
  }
  FHost.StopInstaller();
  if (!FHost.FormVisible()) Show();
}

void TMainFormFlow::AskToClose() {
  Show();
  if (ShowMessageBox(kCloseQuestionKey, kCloseQuestionFlags) == kIdYes) {
    FHost.StopInstaller();
    FEndSession = true;
    FHost.PostClose();
    FHost.Sleep(kAfterCloseWaitMs);
    return;
  }
  if (FHost.InstallerState() == kInstallerStopped && FHost.StartInstaller()) FHost.EventInstallResume();
}

TCloseRequest TMainFormFlow::CloseRequest() {
  if (!FEndSession && FOffers.Initialized() && FOffers.OfferShown()) {
    FOffers.CloseOffer();
    return TCloseRequest::crHandled;
  }
  if (HasPage() && !stub::frame::PageCloseQuery()) return TCloseRequest::crHandled;
  if (!FEndSession) {
    // The same as sending WM_COMMAND 202 to itself.
    AskToClose();
    return TCloseRequest::crHandled;
  }
  return TCloseRequest::crInherited;
}

void TMainFormFlow::Close() {
  if (FOffers.Initialized()) FOffers.CloseOffer();
  FHost.ReportOutcome(FHost.InstallerState());
  FHost.HideForm();
  FHost.PostQuit();
}

intptr_t TMainFormFlow::OfferData(const TOfferData& data) {
  const bool offerShown = FOffers.Initialized() && FOffers.OfferShown();
  switch (data.Kind) {
    case kOfferDataIcon: {
      if (!FHost.HasIcon()) return 0;
      const std::u16string resourceName = FHost.IconResourceName();
      if (offerShown) FOffers.SaveIcon(resourceName);
      if (OfferIconWithinCap(data) && FHost.LoadIcon(data.Data, data.Size)) {
        if (FHost.FormVisible()) FHost.RefreshCaption();
        return 1;
      }
      if (!resourceName.empty()) FHost.ReloadIcon(resourceName);
      return 0;
    }
    case kOfferDataCaption:
      if (offerShown) FOffers.SaveCaption(FHost.Caption());
      FHost.SetCaption(OfferCaptionText(data));
      return 1;
    default:
      return 0;
  }
}

bool TMainFormFlow::KeepActive(bool activating, bool installerRunning) const {
  return installerRunning && !activating && !FIsDialogShow;
}

bool TMainFormFlow::ShowOnInstanceMessage(uintptr_t sender, uintptr_t ownWindow) const {
  return sender != ownWindow && HasPage();
}

void ForceForegroundWindow(IForegroundSteps& steps, bool temporaryTopmost) {
  const bool wasTopmost = steps.IsTopmost();
  steps.SetZOrder(!wasTopmost && !temporaryTopmost ? TZOrder::zoTop : TZOrder::zoTopmost);
  for (int32_t attempt = 0; attempt < kForegroundTries && !steps.IsForeground(); ++attempt) {
    steps.BringToFrontAttached();
    if (!steps.IsForeground()) steps.BringToFrontUnlocked();
    if (attempt > 0) steps.Sleep(kForegroundRetryMs);
  }
  if (!wasTopmost && temporaryTopmost) steps.SetZOrder(TZOrder::zoNoTopmost);
}

}  // namespace vcl
