#include "Offers.h"

#include <memory>

#include "OffersHwnd.h"
#include "Vcl/MainFormOffers.h"

namespace stub::win {

namespace {

// The module's state while it runs (between Init and Done, on the UI thread).
struct TOffersRuntime {
  TOffersRuntime(HWND mainWindow, TOffersFormHooks hooks)
      : Windows(
            mainWindow, hooks, [this] { return Module.OfferRequest(); },
            [this] { return UpdateTick(); }),
        Module(Windows, reinterpret_cast<offers::WindowRef>(mainWindow)),
        MainHwnd(Module, hooks.PageFooter),
        OffersHwnd(std::make_unique<TOffersHwnd>(Module, mainWindow, MainHwnd.Handle())),
        FormOffers(Module, reinterpret_cast<uintptr_t>(OffersHwnd->Handle())) {}

  // The container's tick: whether it tells the offer. An offer whose window is gone is closed by
  // TMainHwnd, outside the tick, as closing destroys the container.
  bool UpdateTick() {
    switch (Module.UpdateTick()) {
      case offers::TOfferTick::otUpdate:
        return true;
      case offers::TOfferTick::otOfferGone:
        MainHwnd.PostOfferGone(Module.ShownOffer());
        return false;
      case offers::TOfferTick::otNone:
        break;
    }
    return false;
  }

  TOffersWindows Windows;
  offers::TOffersModule Module;
  TMainHwnd MainHwnd;
  std::unique_ptr<TOffersHwnd> OffersHwnd;
  vcl::TMainFormOffers FormOffers;
};

std::unique_ptr<TOffersRuntime>& Runtime() {
  static std::unique_ptr<TOffersRuntime> runtime;
  return runtime;
}

vcl::TNoOffers& NoOffers() {
  static vcl::TNoOffers none;
  return none;
}

}  // namespace

void TOffers::Init(HWND mainWindow, TOffersFormHooks hooks) {
  if (Runtime()) return;
  Runtime() = std::make_unique<TOffersRuntime>(mainWindow, std::move(hooks));
}

void TOffers::Done() {
  auto& runtime = Runtime();
  if (!runtime) return;
  // The offer window must not go down with the container: it is given back first.
  runtime->Module.CloseForMainForm();
  // A request waiting for the window stops waiting, and one that reaches the UI thread is refused;
  // ending the thread answers what it sends meanwhile.
  runtime->Module.State().RequestShutdown();
  runtime->OffersHwnd.reset();
  runtime.reset();
}

void TOffers::CloseOffer(int32_t modalResult, bool byCallBack) {
  if (auto& runtime = Runtime()) runtime->Module.CloseOffer(modalResult, byCallBack);
}

bool TOffers::Initialized() { return Runtime() != nullptr; }

HWND TOffers::OffersWindow() { return Runtime() ? Runtime()->OffersHwnd->Handle() : nullptr; }

vcl::IMainFormOffers& TOffers::MainFormOffers() {
  if (auto& runtime = Runtime()) return runtime->FormOffers;
  return NoOffers();
}

}  // namespace stub::win
