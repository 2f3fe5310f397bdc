#pragma once
// The windows the offers module reaches on the UI thread: the page's controls, the container, the
// offer window of the other program and the main form (by its window handle and its messages).
#include <windows.h>

#include <string_view>

#include "Stub/Offers.h"
#include "Utils/Callback.h"
#include "win32/Vcl/Control.h"

namespace stub::win {

// What the main form gives back to itself after an offer changed it; a hook left empty does
// nothing. The caption-text flag goes back through the form's value message.
struct TOffersFormHooks {
  // Empty: the form's own picture again.
  util::TCallback<void(std::u16string_view resourceName)> SetIcon;
  util::TCallback<void(std::u16string_view caption)> SetCaption;
  // The footer of the page with that window: it stays shown under an offer. Empty or null: every
  // control of the page is hidden.
  util::TCallback<vcl::win::TControl*(HWND page)> PageFooter;
};

class TOffersWindows : public offers::IOffersWindows {
 public:
  // offerRequest: the offer window that is being shown (the container's updates go to it);
  // shouldPostUpdate: asked on every tick of the container.
  TOffersWindows(HWND mainWindow, TOffersFormHooks hooks, util::TCallback<offers::WindowRef()> offerRequest,
                 util::TCallback<bool()> shouldPostUpdate);

  std::unique_ptr<offers::IOfferContainer> CreateContainer(offers::IOfferPage& page) override;
  offers::WindowRef GetParent(offers::WindowRef window) override;
  void SetParent(offers::WindowRef window, offers::WindowRef parent) override;
  vcl::TRect WindowRect(offers::WindowRef window) override;
  bool IsOfferWindow(offers::WindowRef window) override;
  bool SendShow(offers::WindowRef offer, offers::WindowRef container) override;
  void PostClosed(offers::WindowRef offer, int32_t modalResult, bool byCallBack) override;

  bool MainFormShownNormally() override;
  void ShowMainForm() override;
  vcl::TRect MainFormWindowRect() override;
  vcl::TRect MainFormClientRect() override;
  void ResizeMainForm(vcl::TSize size) override;
  void RealignMainForm() override;
  void SetMainFormIcon(std::u16string_view resourceName) override;
  void SetMainFormShowCaptionText(bool show) override;
  void SetMainFormCaption(std::u16string_view caption) override;

 private:
  HWND FMainWindow;
  TOffersFormHooks FHooks;
  util::TCallback<offers::WindowRef()> FOfferRequest;
  util::TCallback<bool()> FShouldPostUpdate;
};

}  // namespace stub::win
