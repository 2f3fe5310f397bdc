/*
 * Wires a progress page to its engine. TEngineInstallation adapts TProgressEngine's optional
 * callbacks to the core's installation steps, and the page starts the installation when the state
 * asks on show. Teardown unhooks the status handler and closes the message queue, both when the
 * window handle goes and in the destructor. TFrameProgress builds the content panel and the
 * footer, and routes the view's updates to the footer's label, bar and cancel button, each skipped
 * when there is no footer.
 */
#include "win32/Stub/Frame/ProgressPage.h"

#include "Project/Localizer.h"
#include "Stub/Frame/CustomPage.h"
#include "Stub/Frame/ProgressPageLayout.h"
#include "Stub/uGlobals.h"

namespace stub::win {

namespace {

// Looks a key up in the process's strings table; this is the page's text source.
std::u16string LocalizedText(std::u16string_view key) {
  return project::TLocalizer::GetStringsTable()->GetValueByName(key);
}

// StartInstallation's steps on the engine the page was given.
class TEngineInstallation final : public frame::IProgressInstallation {
 public:
  // Holds references only. It lives on StartInstallation's stack, so it never outlives the engine
  // or the messages it refers to.
  TEngineInstallation(const TProgressEngine& engine, TProgressMessages& messages)
      : FEngine(engine), FMessages(messages) {}

  void HookStatusHandler() override {
    // The handler given to the engine reads the engine's state through installerState at each
    // notification.
    if (FEngine.setStatusHandler) FEngine.setStatusHandler(FMessages.StatusHandler(FEngine.installerState));
  }
  // An engine without a start callback counts as not started.
  bool StartEngine() override { return FEngine.start && FEngine.start(); }
  void EndProcessWithLastError() override {
    if (FEngine.endProcessWithLastError) FEngine.endProcessWithLastError();
  }
  void QueueInstallStart() override {
    if (FEngine.queueInstallStart) FEngine.queueInstallStart();
  }

 private:
  const TProgressEngine& FEngine;
  TProgressMessages& FMessages;
};

}  // namespace

TCustomFrameProgressBase::TCustomFrameProgressBase(HWND owner, TProgressEngine engine)
    : TFrameCustomPage(owner),
      FEngine(std::move(engine)),
      FMessages(*this, LocalizedText, [this] {
        if (FEngine.clearInstallerRunning) FEngine.clearInstallerRunning();
      }) {}

TCustomFrameProgressBase::~TCustomFrameProgressBase() { Unhook(); }

void TCustomFrameProgressBase::DestroyHandle() {
  // Before the page's controls go: the engine calls the page no more, and what it already queued
  // is dropped.
  Unhook();
  TFrameCustomPage::DestroyHandle();
}

void TCustomFrameProgressBase::Unhook() {
  // Clears the engine's handler only if this page installed it. The queue is closed either way, so
  // nothing already queued is applied afterwards.
  if (FHooked && FEngine.setStatusHandler) FEngine.setStatusHandler(nullptr);
  FHooked = false;
  FMessages.Close();
}

void TCustomFrameProgressBase::StartInstallation() {
  TEngineInstallation installation(FEngine, FMessages);
  // Set before the start, so a later Unhook clears the engine's handler even when the start fails.
  FHooked = true;
  FMessages.StartInstallation(installation);
}

void TCustomFrameProgressBase::Show() {
  TFrameCustomPage::Show();
  // The start runs before PageShown, so the content rotation begins with the engine already
  // started.
  if (FMessages.State().TakeStartOnShow()) StartInstallation();
  PageShown();
}

void TCustomFrameProgressBase::Hide() {
  TFrameCustomPage::Hide();
  PageHidden();
}

vcl::win::TControlPtr<vcl::win::TPanel> TFrameProgress::CreateFooter() {
  // The cancel button asks the page's owner, the main form, to close.
  return vcl::win::Create<TProgressFrameFooter>(Handle(), Owner());
}

void TFrameProgress::CreateControls() {
  auto content = vcl::win::Create<TProgressContent>(Handle());
  content->SetFont(frame::FontWith(Font(), frame::kProgressContentFontHeight));
  content->SetAlign(vcl::TControlAlign::allTop);
  content->SetAutoHeight(false);
  // The content gets its fixed height before CreatePages, because every page takes the content's
  // size.
  content->SetBounds(0, 0, Width(), frame::kProgressContentHeight);
  // FContent keeps only a plain pointer to the panel handed to Adopt.
  FContent = &Adopt(*this, std::move(content));
  FContent->CreatePages(stub::DeviceIndex);
  // The footer below the content, then every text.
  TCustomFrameProgressBase::CreateControls();
}

std::u16string TFrameProgress::GetStatusText() const {
  // The const getters cast Footer() directly, because ProgressFooter() is not const. Without a
  // footer they return an empty text or 0.
  return Footer() ? static_cast<TProgressFrameFooter*>(Footer())->ProgressLabel().Caption() : std::u16string();
}

int32_t TFrameProgress::GetProgress() const {
  return Footer() ? static_cast<TProgressFrameFooter*>(Footer())->ProgressBar().Position() : 0;
}

void TFrameProgress::SetStatusText(const std::u16string& caption) {
  if (Footer()) ProgressFooter().ProgressLabel().SetCaption(caption);
}

void TFrameProgress::SetProgress(int32_t value) {
  if (Footer()) ProgressFooter().ProgressBar().SetPosition(value);
}

void TFrameProgress::DisableCancel() {
  if (Footer()) ProgressFooter().DisableCancel();
}

void TFrameProgress::PageShown() {
  if (FContent) FContent->PageShown();
}

void TFrameProgress::PageHidden() {
  if (FContent) FContent->PageHidden();
}

}  // namespace stub::win
