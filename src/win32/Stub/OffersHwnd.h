#pragma once
// The offers module's two message windows. TOffersHwnd lives on a thread of its own: offer programs
// send it their requests, and it only waits and forwards them. TMainHwnd lives on the UI thread and
// does all the work on windows and controls.
#include <windows.h>

#include <memory>
#include <utility>

#include "OfferPage.h"
#include "Stub/Offers.h"
#include "ThreadHwnd.h"
#include "Utils/Callback.h"
#include "win32/Vcl/Hwnd.h"

namespace stub::win {

class TMainHwnd : public vcl::win::THwnd {
 public:
  // pageFooter: the footer of the page with that window, which stays shown under an offer; may be
  // empty.
  TMainHwnd(offers::TOffersModule& module, util::TCallback<vcl::win::TControl*(HWND page)> pageFooter)
      : FModule(module), FPageFooter(std::move(pageFooter)) {}

  // The shown offer's window is gone: it is closed once this message comes round.
  void PostOfferGone(offers::WindowRef offer);

 protected:
  void WndProc(vcl::win::TMessage& message) override;

 private:
  intptr_t Show(HWND pageWindow);

  offers::TOffersModule& FModule;
  util::TCallback<vcl::win::TControl*(HWND page)> FPageFooter;
  // The page of the offer shown last; the module refers to it until the offer is closed.
  std::unique_ptr<TOfferPage> FPage;
};

class TOffersHwnd : public win32::TThreadHwnd {
 public:
  // mainForm: the main form's window (asked for its current page); mainHwnd: TMainHwnd's window.
  TOffersHwnd(offers::TOffersModule& module, HWND mainForm, HWND mainHwnd);
  ~TOffersHwnd() override;

 protected:
  void WndProc(win32::TMessage& message) override;

 private:
  intptr_t ShowRequest(WPARAM offer, LPARAM lParam);

  offers::TOffersModule& FModule;
  HWND FMainForm;
  HWND FMainHwnd;
};

}  // namespace stub::win
