#include "OffersHwnd.h"

#include "MessageWait.h"
#include "OffersMessages.h"
#include "StubValueMessages.h"
#include "Vcl/MainFormValues.h"

namespace stub::win {

namespace {
// At most about five seconds for the thread to make its window.
constexpr int kWindowWaitTries = 5000;
// TMainHwnd's own: WParam the offer window that is gone.
constexpr UINT kOfferGoneMessage = WM_APP + 1;
}  // namespace

void TMainHwnd::PostOfferGone(offers::WindowRef offer) {
  PostMessageW(Handle(), kOfferGoneMessage, static_cast<WPARAM>(offer), 0);
}

void TMainHwnd::WndProc(vcl::win::TMessage& message) {
  const TOffersMessages& messages = OffersMessages();
  if (message.Msg == messages.Show) {
    message.Result = Show(reinterpret_cast<HWND>(message.WParam));
  } else if (message.Msg == messages.Close) {
    FModule.CloseOffer(static_cast<int32_t>(message.WParam), true);
    message.Result = 1;
  } else if (message.Msg == messages.Resize) {
    message.Result = FModule.Resize();
  } else if (message.Msg == kOfferGoneMessage) {
    FModule.CloseGoneOffer(static_cast<offers::WindowRef>(message.WParam));
    message.Result = 0;
  } else {
    THwnd::WndProc(message);
  }
}

intptr_t TMainHwnd::Show(HWND pageWindow) {
  // The page arrives as its window handle and is resolved here, on its own thread; a window that
  // is no control of this process is no page.
  vcl::win::TControl* control = vcl::win::TControl::ControlByHandle(pageWindow);
  if (control == nullptr) return FModule.Show(nullptr);
  // The page of a shown offer is still in use; the module answers that request as busy.
  if (FModule.State().Value() != offers::osIdle) return FModule.Show(FPage.get());
  FPage = std::make_unique<TOfferPage>(*control, FPageFooter ? FPageFooter(pageWindow) : nullptr);
  return FModule.Show(FPage.get());
}

TOffersHwnd::TOffersHwnd(offers::TOffersModule& module, HWND mainForm, HWND mainHwnd)
    : TThreadHwnd(TDeferredStart{}), FModule(module), FMainForm(mainForm), FMainHwnd(mainHwnd) {
  Start();
  // Offer programs are told the window's handle (value query 2): it must exist before Init returns.
  for (int tries = 0; tries < kWindowWaitTries && Handle() == nullptr && ThreadStatus() == 1; ++tries)
    win32::WaitAnsweringSentMessages(nullptr, 1);
}

TOffersHwnd::~TOffersHwnd() { Stop(); }

void TOffersHwnd::WndProc(win32::TMessage& message) {
  const TOffersMessages& messages = OffersMessages();
  if (message.Msg == messages.Show) {
    message.Result = ShowRequest(message.WParam, message.LParam);
    return;
  }
  if (message.Msg == messages.Close || message.Msg == messages.Resize) {
    const offers::TOfferRequestRoute route = message.Msg == messages.Close ? offers::RouteCloseRequest(FModule.State())
                                                                           : offers::RouteResizeRequest(FModule.State());
    message.Result = route.forward ? SendMessageW(FMainHwnd, message.Msg, message.WParam, message.LParam) : 0;
    if (route.pauseAfterMs != 0) win32::WaitAnsweringSentMessages(nullptr, route.pauseAfterMs);
    return;
  }
  TThreadHwnd::WndProc(message);
}

intptr_t TOffersHwnd::ShowRequest(WPARAM offer, LPARAM lParam) {
  // Waiting for the window answers the messages sent to this thread meanwhile: the shown offer's
  // close request comes this way, and so do the UI thread's own sends.
  const auto wait = [](uint32_t milliseconds) { win32::WaitAnsweringSentMessages(nullptr, milliseconds); };
  const auto forward = [&]() -> intptr_t {
    FModule.SetOfferRequest(static_cast<offers::WindowRef>(offer));
    // Pointer-sized: the answer is the page's window handle.
    const intptr_t page = win32::WM_STUB_GET_VALUE != 0 ? win32::SendGetValue(FMainForm, vcl::kValueCurrentPage) : 0;
    return SendMessageW(FMainHwnd, OffersMessages().Show, static_cast<WPARAM>(page), lParam);
  };
  return offers::WaitAndForwardShow(FModule.State(), wait, forward);
}

}  // namespace stub::win
