#include "OffersWindows.h"

#include <utility>

#include "OfferContainer.h"
#include "OfferPage.h"
#include "OffersMessages.h"
#include "StubValueMessages.h"
#include "Vcl/MainFormValues.h"
#include "win32/Vcl/Dpi.h"

namespace stub::win {

namespace {

HWND ToHwnd(offers::WindowRef window) { return reinterpret_cast<HWND>(window); }
offers::WindowRef ToRef(HWND window) { return reinterpret_cast<offers::WindowRef>(window); }

vcl::TRect FromRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The container as the module holds it: destroying it destroys the panel through the toolkit's
// deleter (its window, and with it the timer, first).
class TContainerHolder : public offers::IOfferContainer {
 public:
  explicit TContainerHolder(vcl::win::TControlPtr<TOfferContainer> container) : FContainer(std::move(container)) {}
  offers::WindowRef Window() const override { return ToRef(FContainer->Handle()); }
  void SetBounds(const vcl::TRect& bounds) override { FContainer->SetOfferBounds(bounds); }
  void AlignTop() override { FContainer->SetAlign(vcl::TControlAlign::allTop); }
  void Show() override { FContainer->Show(); }
  void Hide() override { FContainer->Hide(); }
  void StartUpdates() override { FContainer->StartUpdates(); }

 private:
  vcl::win::TControlPtr<TOfferContainer> FContainer;
};

}  // namespace

TOffersWindows::TOffersWindows(HWND mainWindow, TOffersFormHooks hooks, util::TCallback<offers::WindowRef()> offerRequest,
                               util::TCallback<bool()> shouldPostUpdate)
    : FMainWindow(mainWindow),
      FHooks(std::move(hooks)),
      FOfferRequest(std::move(offerRequest)),
      FShouldPostUpdate(std::move(shouldPostUpdate)) {}

std::unique_ptr<offers::IOfferContainer> TOffersWindows::CreateContainer(offers::IOfferPage& page) {
  // Every page the module is given is a TOfferPage (TMainHwnd makes them).
  vcl::win::TControl& pageControl = static_cast<TOfferPage&>(page).Control();
  auto container = vcl::win::Create<TOfferContainer>(pageControl.Handle(), ToHwnd(FOfferRequest()), FShouldPostUpdate);
  if (!container || !container->Handle()) return nullptr;
  container->SetAutoWidth(false);
  container->SetAutoHeight(false);
  // The page's first child: aligned to the top, it comes before everything left on the page.
  const std::vector<vcl::win::TControl*> children = pageControl.Controls();
  for (vcl::win::TControl* child : children) pageControl.RemoveControl(child);
  pageControl.AddControl(container.get());
  for (vcl::win::TControl* child : children) pageControl.AddControl(child);
  return std::make_unique<TContainerHolder>(std::move(container));
}

offers::WindowRef TOffersWindows::GetParent(offers::WindowRef window) {
  // The owner of a top-level window is not its parent: only a child window has one to give back.
  if ((GetWindowLongPtrW(ToHwnd(window), GWL_STYLE) & WS_CHILD) == 0) return 0;
  return ToRef(::GetParent(ToHwnd(window)));
}

void TOffersWindows::SetParent(offers::WindowRef window, offers::WindowRef parent) {
  ::SetParent(ToHwnd(window), ToHwnd(parent));
}

vcl::TRect TOffersWindows::WindowRect(offers::WindowRef window) {
  RECT r{};
  GetWindowRect(ToHwnd(window), &r);
  return FromRect(r);
}

bool TOffersWindows::IsOfferWindow(offers::WindowRef window) {
  DWORD process = 0;
  return window != 0 && IsWindow(ToHwnd(window)) && GetWindowThreadProcessId(ToHwnd(window), &process) != 0 &&
         process != GetCurrentProcessId();
}

bool TOffersWindows::SendShow(offers::WindowRef offer, offers::WindowRef container) {
  // The wait still answers what other threads and programs send to this thread (the offer's own
  // requests come back this way while it takes its show).
  DWORD_PTR answer = 0;
  return SendMessageTimeoutW(ToHwnd(offer), OffersMessages().Show, static_cast<WPARAM>(container), 0,
                             SMTO_NORMAL | SMTO_ABORTIFHUNG, offers::kOfferShowAnswerMs, &answer) != 0;
}

void TOffersWindows::PostClosed(offers::WindowRef offer, int32_t modalResult, bool byCallBack) {
  PostMessageW(ToHwnd(offer), OffersMessages().Closed, static_cast<WPARAM>(modalResult), byCallBack ? 1 : 0);
}

bool TOffersWindows::MainFormShownNormally() { return IsWindowVisible(FMainWindow) && !IsIconic(FMainWindow); }

void TOffersWindows::ShowMainForm() { SendMessageW(FMainWindow, vcl::win::CM_SHOWFORM, 0, 0); }

vcl::TRect TOffersWindows::MainFormWindowRect() {
  RECT r{};
  GetWindowRect(FMainWindow, &r);
  return FromRect(r);
}

vcl::TRect TOffersWindows::MainFormClientRect() {
  RECT r{};
  GetClientRect(FMainWindow, &r);
  return FromRect(r);
}

void TOffersWindows::ResizeMainForm(vcl::TSize size) {
  SetWindowPos(FMainWindow, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TOffersWindows::RealignMainForm() { SendMessageW(FMainWindow, vcl::win::CM_REALIGN, 0, 0); }

void TOffersWindows::SetMainFormIcon(std::u16string_view resourceName) {
  if (FHooks.SetIcon) FHooks.SetIcon(resourceName);
}

void TOffersWindows::SetMainFormShowCaptionText(bool show) {
  if (win32::WM_STUB_SET_VALUE != 0)
    SendMessageW(FMainWindow, win32::WM_STUB_SET_VALUE, vcl::kValueShowCaptionText, show ? 1 : 0);
}

void TOffersWindows::SetMainFormCaption(std::u16string_view caption) {
  if (FHooks.SetCaption) FHooks.SetCaption(caption);
}

}  // namespace stub::win
