#pragma once
// The main form's decisions and the order of its steps: the page flow, the close question and the
// close request, pause and resume from the tray, the end of the setup, staying active while the
// full installer runs, and the instance message. The Win32 form implements IMainFormHost with its
// window, the engine and the analytics, and calls these from its message handlers.
#include <cstdint>
#include <string_view>

#include "Stub/Frame/CustomPage.h"
#include "Vcl/MainFormOfferData.h"
#include "Vcl/MainFormValues.h"

namespace vcl {

using stub::frame::TPageKind;

constexpr std::u16string_view kCloseQuestionKey = u"MSG_MAIN_WINDOW_CLOSE_QUERY_ST";
constexpr uint32_t kCloseQuestionFlags = 0x124;  // MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2
constexpr int32_t kIdYes = 6;
constexpr uint32_t kAfterCloseWaitMs = 200;
constexpr int32_t kInstallerStopped = 3;

class IMainFormHost {
 public:
  virtual ~IMainFormHost() = default;
  // The installer engine.
  virtual int32_t InstallerState() = 0;
  virtual bool StartInstaller() = 0;  // Installer.Start with the form's window
  virtual void StopInstaller() = 0;
  // The form's window.
  virtual bool FormVisible() = 0;
  virtual void ShowForm() = 0;  // TCustomForm.Show, then ForceForegroundWindow
  virtual void HideForm() = 0;
  // MessageBoxW owned by the form, captioned with the window title; the text is a message key.
  virtual int32_t MessageBox(std::u16string_view textKey, uint32_t flags) = 0;
  virtual void PostClose() = 0;  // WM_CLOSE to itself
  virtual void Sleep(uint32_t milliseconds) = 0;
  virtual void PostQuit() = 0;
  // Pages: created hidden at the form's content rectangle; a new welcome page's start event calls
  // TMainFormFlow::ShowPage(pkProgress).
  virtual void CreatePage(TPageKind kind) = 0;
  virtual void SetPageVisible(TPageKind kind, bool visible) = 0;
  virtual void SetLanguageButtonVisible(bool visible) = 0;
  // The caption strip's icon and text, for offer data.
  virtual bool HasIcon() = 0;                          // the form has an icon bitmap
  virtual std::u16string IconResourceName() = 0;       // empty when it was not loaded from a resource
  virtual bool LoadIcon(const uint8_t* data, size_t size) = 0;  // an image file in memory
  virtual void ReloadIcon(std::u16string_view resourceName) = 0;
  virtual void RefreshCaption() = 0;  // invalidate and align the caption buttons again
  virtual std::u16string Caption() = 0;
  virtual void SetCaption(std::u16string_view caption) = 0;
  // Analytics.
  virtual void EventInstallResume() = 0;
  virtual void ReportOutcome(int32_t installerState) = 0;  // "install_finish" or "install_cancel", once
};

// What WM_SYSCOMMAND SC_CLOSE does.
enum class TCloseRequest {
  crHandled,    // result 0: the offer closed, the page refused, or the close question ran
  crInherited,  // the default handling closes the form
};

class TMainFormFlow {
 public:
  // silentRun: /HideWindow; the form then never shows a page or itself.
  TMainFormFlow(IMainFormHost& host, IMainFormOffers& offers, bool silentRun, bool skipStartPage);

  TPageKind CurrentPageKind() const { return FCurrentPageKind; }
  bool PageExists(TPageKind kind) const { return FPages[Index(kind)]; }
  // Whether the form has a page to show (never in a silent run).
  bool HasPage() const { return PageExists(FCurrentPageKind); }
  bool DialogShown() const { return FIsDialogShow; }
  bool EndSession() const { return FEndSession; }

  // Shows the first page (MainWindow.Init); nothing in a silent run.
  void ShowFirstPage();
  // Hides the form and the current page, creates the page on first use, shows it and then the
  // form. Nothing when that page is already the current one.
  void ShowPage(TPageKind page);
  // Shows the form when it has a page.
  void Show();
  // The form's message box; DialogShown is true while it is open.
  int32_t ShowMessageBox(std::u16string_view textKey, uint32_t flags);

  // WM_COMMAND tray::kCommandPauseResume (201): a paused engine resumes; otherwise the engine
  // stops and the form shows. A failed resume leaves the engine paused, so the tray's Resume stays.
  void PauseOrResume();
  // WM_COMMAND tray::kCommandExit (202; tray Exit, caption close): the close question. Yes stops
  // the engine and closes the setup; No resumes a paused engine ("install_resume" when it did).
  void AskToClose();
  // WM_SYSCOMMAND SC_CLOSE.
  TCloseRequest CloseRequest();
  // WM_QUERYENDSESSION (a log-off, or the engine giving up): no close question any more.
  void QueryEndSession() { FEndSession = true; }
  // WM_CLOSE: the offer closes, the outcome is reported, the form hides and the loop ends.
  void Close();

  // Offer data (WM_COPYDATA 77288): a new caption icon (result 1 when it loaded; a picture that
  // does not load leaves the icon as it was) or caption text (result 1); 0 for another kind. While
  // an offer is shown the form's own icon name and caption are kept for its close.
  intptr_t OfferData(const TOfferData& data);

  // WM_NCACTIVATE: true when the form keeps the activation (SetForegroundWindow, result 0): the
  // full installer runs, the form is being deactivated and its own message box is not open.
  bool KeepActive(bool activating, bool installerRunning) const;
  // The instance message of a second stub (wParam = its sender's window): true when the form
  // comes forward (CM_SHOWFORM). Its own broadcast, and a silent run, change nothing.
  bool ShowOnInstanceMessage(uintptr_t sender, uintptr_t ownWindow) const;

 private:
  static size_t Index(TPageKind kind) { return kind == TPageKind::pkStart ? 0 : 1; }

  IMainFormHost& FHost;
  IMainFormOffers& FOffers;
  bool FSilentRun;
  TPageKind FCurrentPageKind;
  bool FPages[2] = {false, false};
  bool FIsDialogShow = false;
  bool FEndSession = false;
};

// ForceForegroundWindow: the steps that bring the form in front of the current foreground window.
enum class TZOrder { zoTop, zoTopmost, zoNoTopmost };
class IForegroundSteps {
 public:
  virtual ~IForegroundSteps() = default;
  virtual bool IsForeground() = 0;
  virtual bool IsTopmost() = 0;
  virtual void SetZOrder(TZOrder order) = 0;  // no move, no size
  // AttachThreadInput to the foreground thread, BringWindowToTop, SetForegroundWindow, detach.
  virtual void BringToFrontAttached() = 0;
  // The same with the foreground lock time-out at 0, restored afterwards.
  virtual void BringToFrontUnlocked() = 0;
  virtual void Sleep(uint32_t milliseconds) = 0;
};
constexpr int32_t kForegroundTries = 11;
constexpr uint32_t kForegroundRetryMs = 50;
// Topmost for the time of the tries when temporaryTopmost (and not topmost before); up to 11 tries
// while another window is in front, each attached first and then with the lock time-out at 0,
// 50 ms apart from the second try on.
void ForceForegroundWindow(IForegroundSteps& steps, bool temporaryTopmost);

}  // namespace vcl
