#pragma once
// The offers module (uOffers): a window of another program, an offer page, shown inside the setup
// window in place of the current page's controls, fitted, kept informed and finally given back,
// with the page and the form exactly as they were. This is its UI-thread side (TMainHwnd's work and
// TOffers.CloseOffer) over the windows it reaches; the offers message window's thread only waits
// and forwards (OffersState.h).
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Stub/OffersParams.h"
#include "Stub/OffersState.h"
#include "Vcl/UITypes.h"

namespace stub::offers {

using WindowRef = uintptr_t;  // a window handle
using ControlRef = uintptr_t;  // one of the page's child controls

// The modal result with which the stub closes an offer itself (the form closes, or its close button
// is pressed while an offer is shown).
inline constexpr int32_t kOfferClosedByStubModalResult = 2;
// The container tells the offer about every this many milliseconds that it is still shown.
inline constexpr uint32_t kOfferUpdateIntervalMs = 450;
// How long the setup waits for the offer to take its show. An offer program that does not answer
// in this time is given back and refused: the setup window must not freeze with it.
inline constexpr uint32_t kOfferShowAnswerMs = 10000;

// What the container's timer tick does.
enum class TOfferTick {
  otNone,       // no offer shown (or it is closing)
  otUpdate,     // post WM_STUB_OFFER_UPDATE to the offer
  otOfferGone,  // the offer's window no longer exists (its program ended): close it from outside
};

// The page that hosts the offer (the main form's current page, value item 3).
class IOfferPage {
 public:
  virtual ~IOfferPage() = default;
  virtual vcl::TRect Bounds() const = 0;  // in its parent
  virtual void SetBounds(const vcl::TRect& bounds) = 0;
  virtual void SetWidth(int32_t width) = 0;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  // The child controls, in order.
  virtual std::vector<ControlRef> Children() const = 0;
  virtual bool IsVisible(ControlRef control) const = 0;
  virtual void SetVisible(ControlRef control, bool visible) = 0;
  // The page's footer when the page answers that its footer may not be hidden.
  virtual bool KeepsVisible(ControlRef control) const = 0;
};

// The panel the offer window is put in (TOfferContainer). Destroying it destroys its window and with
// it the update timer.
class IOfferContainer {
 public:
  virtual ~IOfferContainer() = default;
  virtual WindowRef Window() const = 0;
  virtual void SetBounds(const vcl::TRect& bounds) = 0;
  virtual void AlignTop() = 0;
  virtual void Show() = 0;
  // Hides it; its updates stop.
  virtual void Hide() = 0;
  // Its timer's ticks post WM_STUB_OFFER_UPDATE from now on (while the offer is shown).
  virtual void StartUpdates() = 0;
};

// The windows the UI-thread side reaches.
class IOffersWindows {
 public:
  virtual ~IOffersWindows() = default;
  // A hidden container on the page, its first child, without auto size; null when its window could
  // not be made.
  virtual std::unique_ptr<IOfferContainer> CreateContainer(IOfferPage& page) = 0;
  virtual WindowRef GetParent(WindowRef window) = 0;
  virtual void SetParent(WindowRef window, WindowRef parent) = 0;
  virtual vcl::TRect WindowRect(WindowRef window) = 0;
  // A window that exists and belongs to another program: only such a window can be an offer (the
  // setup's own windows are never taken apart).
  virtual bool IsOfferWindow(WindowRef window) = 0;
  // WM_STUB_OFFER_SHOW to the offer (sent; the offer may send messages back meanwhile). False when
  // the offer did not answer within kOfferShowAnswerMs.
  virtual bool SendShow(WindowRef offer, WindowRef container) = 0;
  // WM_STUB_OFFER_CLOSED to the offer (posted).
  virtual void PostClosed(WindowRef offer, int32_t modalResult, bool byCallBack) = 0;

  // The main form.
  virtual bool MainFormShownNormally() = 0;  // visible and not minimized
  virtual void ShowMainForm() = 0;           // CM_SHOWFORM
  virtual vcl::TRect MainFormWindowRect() = 0;
  virtual vcl::TRect MainFormClientRect() = 0;
  virtual void ResizeMainForm(vcl::TSize size) = 0;  // keeps its position
  virtual void RealignMainForm() = 0;                // CM_REALIGN
  // Restoring what an offer changed: the icon by resource name (empty: its own picture again), the
  // caption-text flag (WM_STUB_SET_VALUE 6), the caption.
  virtual void SetMainFormIcon(std::u16string_view resourceName) = 0;
  virtual void SetMainFormShowCaptionText(bool show) = 0;
  virtual void SetMainFormCaption(std::u16string_view caption) = 0;
};

// The fit of the page and the form to the offer window: the container takes the offer's size, the
// page its width, and the form is widened around the page. The form keeps its height; the form's
// own fit (CM_REALIGN) sets that from the page, so repeated resizes leave it where it is.
struct TOfferFit {
  vcl::TRect container;
  int32_t pageWidth = 0;
  std::optional<vcl::TSize> mainFormSize;
};
TOfferFit FitOffer(const vcl::TRect& mainWindow, const vcl::TRect& mainClient, const vcl::TRect& offerWindow,
                   int32_t borderWidth);

// TOfferParams: what the show took away, for the close to give back.
struct TOfferParams {
  WindowRef OldOfferParent = 0;
  vcl::TRect OldPageRect;
  vcl::TRect OldMainFormRect;
  IOfferPage* Page = nullptr;
  std::unique_ptr<IOfferContainer> Container;
  std::vector<ControlRef> PageDisabledControls;
};

class TOffersModule {
 public:
  // mainWindow: the main form's window handle (TOffers.Init).
  TOffersModule(IOffersWindows& windows, WindowRef mainWindow);

  TOfferState& State() { return FState; }
  WindowRef MainWindow() const { return FMainWindow; }

  // The offers thread stores the request before it forwards it (OfferRequest).
  void SetOfferRequest(WindowRef offer) { FOfferRequest.store(offer); }
  WindowRef OfferRequest() const { return FOfferRequest.load(); }

  // WM_STUB_OFFER_SHOW on TMainHwnd (WParam the page, the offer from the request): 1 when the offer
  // is shown; 0 without a page, at shutdown, for a request whose window is no offer window, when
  // the offer did not answer its show in time, or when it was closed before its show ended;
  // kOfferShowBusy when another offer holds the window.
  intptr_t Show(IOfferPage* page);
  // WM_STUB_OFFER_RESIZE on TMainHwnd: the fit again, then the form is shown. 1.
  intptr_t Resize();
  // TOffers.CloseOffer; WM_STUB_OFFER_CLOSE on TMainHwnd calls it with byCallBack true.
  void CloseOffer(int32_t modalResult, bool byCallBack);
  // The main form closes (WM_CLOSE, before its "install_finish" or "install_cancel"), or its close
  // button is pressed while an offer is shown: the offer closes with modal result 2.
  void CloseForMainForm() { CloseOffer(kOfferClosedByStubModalResult, false); }
  // The container's timer tick.
  TOfferTick UpdateTick();
  // The offer window shown; 0 when none is.
  WindowRef ShownOffer() const { return FOffer; }
  // After otOfferGone, outside the container's own tick (closing destroys the container): closes
  // the offer, modal result 2, when it is still the one shown and its window is gone.
  void CloseGoneOffer(WindowRef offer);

  // The offers side of the main form's value queries and offer data.
  bool OfferShown() const { return FState.IsShown(); }
  int32_t MainFormCaptionDecrement() const { return FStubParams.MainFormCaptionDecrement(); }
  void SetMainFormCaptionDecrement(int32_t value) { FStubParams.SetMainFormCaptionDecrement(value); }
  // Value item 5: the offer's caption colour while it is shown, else the form's background.
  int32_t CaptionColor(int32_t formBackground) const;
  void SetMainFormCaptionColor(int32_t value) { FStubParams.SetMainFormCaptionColor(value); }
  // Before the form changes its caption-text flag, icon or caption for an offer (saved only while
  // an offer is shown).
  void BeforeShowCaptionTextChange(bool current);
  void BeforeIconChange(std::u16string_view currentResourceName);
  void BeforeCaptionChange(std::u16string_view currentCaption);

  const TStubOfferParams& StubParams() const { return FStubParams; }
  const TOfferParams& Params() const { return FParams; }

 private:
  void Fit(bool showForm);
  void RestorePage();
  void ResetParams();

  IOffersWindows& FWindows;
  WindowRef FMainWindow;
  TOfferState FState;
  std::atomic<WindowRef> FOfferRequest{0};
  WindowRef FOffer = 0;  // the offer window being shown (UI thread)
  TOfferParams FParams;
  TStubOfferParams FStubParams;
};

}  // namespace stub::offers
