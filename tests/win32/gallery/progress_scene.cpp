// The progress page and its parts: the page during the download and during the installation, each
// content page as its sequence leaves it (the device page for a printer, pages 1, 3 and 4), and the
// footer alone.
#include "Project/Localizer.h"
#include "Pump.h"
#include "Scene.h"
#include "Stub/Frame/ContentPages.h"
#include "Stub/Frame/CustomPage.h"
#include "Win32ResourceStore.h"
#include "Stub/uGlobals.h"
#include "Stub/uInstaller.h"
#include "win32/Stub/Frame/ProgressContent.h"
#include "win32/Stub/Frame/ProgressPage.h"
#include "win32/Stub/Frame/ProgressFooter.h"

namespace gallery {
namespace {

constexpr int32_t kPrinter = 23;
constexpr int kContentWidth = 549;
constexpr int kContentHeight = 198;
constexpr int kFooterHeight = 68;

// The shipped language tables for the scene's texts, for as long as the scene shows.
struct TSceneLocalizer {
  TSceneLocalizer() { project::TLocalizer::Init({&resources, nullptr, nullptr, nullptr, nullptr}, {}); }
  ~TSceneLocalizer() { project::TLocalizer::Done(); }
  win32::Win32ResourceStore resources;
};

// Runs the rotation until the page at `index` has played its sequence, then holds it there.
void HoldAtPage(stub::win::TProgressContent& content, size_t index) {
  vcltest::PumpUntil(
      [&] {
        content.PagesTimer().SetInterval(20);  // no show time between the pages on the way
        // The rotation's timer runs again once the page's sequence has ended.
        if (content.ActivePageIndex() != static_cast<int32_t>(index) || !content.PagesTimer().Enabled()) return false;
        content.PageHidden();
        return true;
      },
      30000);
}

// The content with the page at `index` shown as its sequence ends.
void BuildContentPage(HWND host, TSceneObjects& objects, size_t index) {
  objects.Add(std::make_unique<TSceneLocalizer>());
  // Fades step only on a shown window.
  ShowWindow(host, SW_SHOWNOACTIVATE);
  auto content = vcl::win::Create<stub::win::TProgressContent>(host);
  content->SetFont(stub::frame::PageFont());
  content->SetBounds(0, 0, kContentWidth, kContentHeight);
  content->CreatePages(kPrinter);
  content->Perform(vcl::win::CM_LOCALIZE, 0, 0);
  content->PageShown();
  stub::win::TProgressContent& shown = *content;
  objects.Keep.push_back(std::shared_ptr<stub::win::TProgressContent>(content.release(), vcl::win::TControlDeleter{}));
  HoldAtPage(shown, index);
}

// The whole progress page as the user sees it: during the download with the first content page, or
// during the installation with a report of the full installer.
void BuildProgressPage(HWND host, TSceneObjects& objects, bool installing) {
  objects.Add(std::make_unique<TSceneLocalizer>());
  ShowWindow(host, SW_SHOWNOACTIVATE);
  auto handler = std::make_shared<stub::win::TProgressEngine::THandler>();
  objects.Keep.push_back(handler);
  stub::win::TProgressEngine engine;
  engine.setStatusHandler = [handler](stub::win::TProgressEngine::THandler h) { *handler = std::move(h); };
  engine.installerState = [installing] { return installing ? stub::isInstalling : stub::isDownloading; };
  engine.start = [] { return true; };
  stub::DeviceIndex = -1;
  auto page = vcl::win::Create<stub::win::TFrameProgress>(host, std::move(engine));
  page->SetWidth(kContentWidth);
  page->Show();
  stub::win::TFrameProgress& shown = *page;
  objects.Keep.push_back(std::shared_ptr<stub::win::TFrameProgress>(page.release(), vcl::win::TControlDeleter{}));
  if (installing)
    (*handler)({stub::iatInstall, 100, u"Installing Gearwise components\n\r"});
  else
    (*handler)({stub::iatDownloading, 57, u""});
  shown.ApplyPendingMessages();
  HoldAtPage(shown.Content(), installing ? 1 : 0);
}

void BuildFooter(HWND host, TSceneObjects& objects, bool installing) {
  objects.Add(std::make_unique<TSceneLocalizer>());
  auto footer = vcl::win::Create<stub::win::TProgressFrameFooter>(host, host);
  footer->SetBounds(0, 0, kContentWidth, kFooterHeight);
  footer->Perform(vcl::win::CM_LOCALIZE, 0, 0);
  if (installing) {
    footer->ProgressLabel().SetCaption(u"Installing Gearwise components");
    footer->ProgressBar().SetPosition(100);
    footer->DisableCancel();
  } else {
    footer->ProgressLabel().SetCaption(u"Loading program files...");
    footer->ProgressBar().SetPosition(57);
  }
  footer->Realign();
  objects.Keep.push_back(std::shared_ptr<stub::win::TProgressFrameFooter>(footer.release(), vcl::win::TControlDeleter{}));
}

TScene ContentScene(const wchar_t* name, size_t index) {
  return {name, kContentWidth, kContentHeight,
          [index](HWND host, TSceneObjects& objects) { BuildContentPage(host, objects, index); }, {}};
}

TScene FooterScene(const wchar_t* name, bool installing) {
  return {name, kContentWidth, kFooterHeight,
          [installing](HWND host, TSceneObjects& objects) { BuildFooter(host, objects, installing); }, {}};
}

TScene PageScene(const wchar_t* name, bool installing) {
  return {name, kContentWidth, kContentHeight + kFooterHeight,
          [installing](HWND host, TSceneObjects& objects) { BuildProgressPage(host, objects, installing); }, {}};
}

const TSceneRegistration kPageDownloading{PageScene(L"progress_page_download", false)};
const TSceneRegistration kPageInstalling{PageScene(L"progress_page_install", true)};
const TSceneRegistration kDevicePage{ContentScene(L"content_device_printer", 0)};
const TSceneRegistration kPage1{ContentScene(L"content_page1", 1)};
const TSceneRegistration kPage3{ContentScene(L"content_page3", 2)};
const TSceneRegistration kPage4{ContentScene(L"content_page4", 3)};
const TSceneRegistration kFooterDownloading{FooterScene(L"progress_footer_download", false)};
const TSceneRegistration kFooterInstalling{FooterScene(L"progress_footer_install", true)};

}  // namespace
}  // namespace gallery
