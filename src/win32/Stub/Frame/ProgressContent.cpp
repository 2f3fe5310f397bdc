/*
 * Builds the content panel and hands its pages to the core's rotation. The constructor ties the
 * rotation to this panel's timer, to the window's visibility, to each page's visibility and to
 * realignment. CreatePages turns the core's page order into concrete pages, and AddPage registers
 * each page with the rotation before the panel adopts it. Each page keeps a pointer into its
 * rotation sequence, which the destructor clears once the timer has stopped.
 */
#include "win32/Stub/Frame/ProgressContent.h"

#include "win32/Stub/Frame/ContentDevicePage.h"
#include "win32/Stub/Frame/ContentTextPages.h"

namespace stub::win {

// The rotation asks the panel three things: whether the window exists and is visible, to show or
// hide a page by index, and to realign. The index is valid for FPages because AddPage pushes the
// pages in the same order the rotation registers them.
TProgressContent::TProgressContent(HWND owner)
    : TPanel(owner),
      FRotation(FPagesTimer, frame::TProgressContent::Events{
                                 [this] { return Handle() && IsWindowVisible(Handle()); },
                                 [this](size_t page, bool visible) { FPages[page]->SetVisible(visible); },
                                 [this] { Realign(); }}) {
  FPagesTimer.SetOnTimer([this] { FRotation.Tick(); });
}

TProgressContent::~TProgressContent() {
  // Stopped first, so no Tick runs while the pages are being unbound.
  FPagesTimer.SetEnabled(false);
  // The pages go before the rotation's sequences: they must not report to them any more.
  for (auto& page : FPages) page->BindSequence(nullptr);
}

void TProgressContent::AddPage(vcl::win::TControlPtr<TCustomContentPage> page) {
  page->SetFont(Font());
  page->SetBackgroundColor(BackgroundColor());
  page->SetAlign(vcl::TControlAlign::allTop);
  page->SetBounds(0, 0, Width(), Height());
  // The page registers with the rotation first: the rotation decides whether the page starts
  // visible, and its newest sequence (PageCount() - 1) is this page's own.
  const bool visible = FRotation.AddPage(page->Kind(), *page, page->PauseTimer(), page->LimitTimer());
  page->BindSequence(&FRotation.Page(FRotation.PageCount() - 1));
  page->CreateControls();
  page->SetVisible(visible);
  AddControl(page.get());
  FPages.push_back(std::move(page));
}

void TProgressContent::CreatePages(int32_t deviceIndex) {
  // Kinds 3 and 4 share one text page class that is told its kind; a kind outside the switch adds
  // no page.
  for (frame::TContentPageKind kind : frame::ContentPageOrder(deviceIndex)) {
    switch (kind) {
      case frame::TContentPageKind::cpkPage5:
        AddPage(vcl::win::Create<TContentPage5>(Handle(), deviceIndex));
        break;
      case frame::TContentPageKind::cpkPage1:
        AddPage(vcl::win::Create<TContentPage1>(Handle()));
        break;
      case frame::TContentPageKind::cpkPage3:
      case frame::TContentPageKind::cpkPage4:
        AddPage(vcl::win::Create<TContentTextPage>(Handle(), kind));
        break;
    }
  }
}

}  // namespace stub::win
