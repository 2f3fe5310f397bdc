#pragma once
// TProgressContent: the area above the progress page's footer where the content pages take turns.
// The order of the pages and the rotation are the core's (Stub/Frame/ContentPages.h); this panel
// owns the pages and the rotation's timer.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Stub/Frame/ContentPages.h"
#include "win32/Stub/Frame/ContentPage.h"
#include "win32/Vcl/Panel.h"
#include "win32/Vcl/Timer.h"

namespace stub::win {

class TProgressContent : public vcl::win::TPanel {
 public:
  explicit TProgressContent(HWND owner);
  ~TProgressContent() override;

  // Adds the pages for this device (the device page first when it has one, then 1, 3, 4). The
  // content's height must be set first: every page takes it.
  void CreatePages(int32_t deviceIndex);

  // The progress page shows or hides: the rotation runs only while it is shown.
  void PageShown() { FRotation.PageShown(); }
  void PageHidden() { FRotation.PageHidden(); }

  size_t PageCount() const { return FPages.size(); }
  TCustomContentPage& Page(size_t index) { return *FPages[index]; }
  int32_t ActivePageIndex() const { return FRotation.ActivePageIndex(); }
  vcl::win::TTimer& PagesTimer() { return FPagesTimer; }

 protected:
  const wchar_t* ClassName() const override { return L"TProgressContent"; }

 private:
  void AddPage(vcl::win::TControlPtr<TCustomContentPage> page);

  vcl::win::TTimer FPagesTimer;
  frame::TProgressContent FRotation;
  std::vector<vcl::win::TControlPtr<TCustomContentPage>> FPages;
};

}  // namespace stub::win
