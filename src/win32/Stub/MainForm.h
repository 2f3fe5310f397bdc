#pragma once
// TMainForm: the setup's only top-level window ("TMainForm"). It hosts one page at a time (the
// welcome page, then the progress page), the language button in its caption strip and the tray
// icon; it routes the tray's and the caption's commands (pause, resume, close), answers the full
// installer's reports and the offer windows' messages, and ends the message loop when it closes.
// Its decisions are the core's TMainFormFlow; this class carries them out with windows. What it
// reaches outside itself (engine, analytics, configuration) comes in TMainFormServices, so tests
// can run it on fakes.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Utils/Callback.h"
#include "Vcl/MainFormFlow.h"
#include "Win32ResourceStore.h"
#include "win32/Stub/Frame/FrameWelcome.h"
#include "win32/Stub/Frame/ProgressPage.h"
#include "win32/Stub/LanguageButton.h"
#include "win32/Stub/MainTrayIcon.h"
#include "win32/Stub/OffersWindows.h"
#include "win32/Vcl/EmbeddedFont.h"
#include "win32/Vcl/Form.h"

namespace stub::win {

struct TMainFormServices {
  // The installer engine.
  util::TCallback<int32_t()> installerState;
  util::TCallback<bool()> startInstaller;
  util::TCallback<void()> stopInstaller;
  util::TCallback<bool()> installerRunning;  // the full installer is being launched or runs
  // Stops a running download and waits for the engine (the form's destruction).
  util::TCallback<void()> installerDone;
  // The full installer's status report (WM_COPYDATA 77287): true when the engine took it.
  util::TCallback<bool(const COPYDATASTRUCT&)> installerCopyData;
  // What the progress page reaches of the engine, for the form's window.
  util::TCallback<TProgressEngine(HWND form)> progressEngine;
  // Analytics.
  util::TCallback<void()> eventInstallResume;
  util::TCallback<void(int32_t installerState)> eventOutcome;  // "install_finish" / "install_cancel"
  util::TCallback<void()> analyticsDone;                       // the queue's drain, at the end
  // Configuration.
  TWelcomeSettings welcome;
  bool silentRun = false;      // /HideWindow: no page, the form never shows
  bool skipStartPage = false;  // /SkipStart: the progress page first
  bool hideTrayIcon = false;   // /HideTrayIcon
  // The instance message a second stub broadcasts (0: none).
  UINT instanceMessage = 0;
  // The offers module's view; null: none (values 1 and 2 answer 0).
  vcl::IMainFormOffers* offers = nullptr;
};

class TMainForm : public vcl::win::TCustomForm,
                  private vcl::IMainFormHost,
                  private IMainTrayIconOwner,
                  private ILanguageButtonOwner {
 public:
  explicit TMainForm(TMainFormServices services);
  ~TMainForm() override;

  // After the single-instance guard and the analytics start: the language button, the tray icon,
  // and the window centred in the work area of its monitor. False when the monitor lookup or the
  // placement failed (the OS error is set).
  bool Setup();
  // The first page (nothing in a silent run).
  void ShowFirstPage() { FFlow->ShowFirstPage(); }
  void ShowPage(vcl::TPageKind page) { FFlow->ShowPage(page); }
  // Shows the form and brings it to the foreground.
  void Show() override;
  // MessageBoxW owned by the form, captioned with the window title.
  int32_t ShowMessageBox(const std::u16string& text, UINT flags);

  vcl::TMainFormFlow& Flow() { return *FFlow; }
  TFrameCustomPage* CurrentPage() const;
  TFrameWelcome* WelcomePage() const { return FWelcome.get(); }
  TFrameProgress* ProgressPage() const { return FProgress.get(); }
  TLanguageButton* LanguageButton() const { return FLanguageButton.get(); }
  TMainTrayIcon* Tray() const { return FTray.get(); }

  // What the offers module gives back to the form after an offer changed it.
  TOffersFormHooks OffersHooks();

  // Pages are placed by the form itself.
  void Realign() override {}

 protected:
  const wchar_t* ClassName() const override { return L"TMainForm"; }
  void CreateParams(vcl::win::TWindowParams& params) override;
  void CreateHandle() override;
  void DestroyHandle() override;
  void WndProc(vcl::win::TMessage& message) override;
  void AlignSysCommands() override;
  void PaintBackground(vcl::win::TCanvas& canvas) override;
  // Enter: Start on the welcome page; the progress page has no default button.
  bool DefaultAction() override;

 private:
  void FitToPage();
  bool HandleCommand(vcl::win::TMessage& message);
  void CopyData(vcl::win::TMessage& message);
  void GetValue(vcl::win::TMessage& message);
  void SetValue(vcl::win::TMessage& message);
  void LocalizeChildren();
  // A key sent to the form itself rather than through the message loop's keyboard routing: the
  // same DefaultAction and CancelAction, so either path acts once.
  bool KeyDown(uint32_t virtualKey);
  // The window's system menu below the caption's left end (Alt+Space).
  void ShowSystemMenuFromKeyboard();
  vcl::IMainFormOffers& Offers();
  bool LanguageButtonShown() const;

  // vcl::IMainFormHost
  int32_t InstallerState() override;
  bool StartInstaller() override;
  void StopInstaller() override;
  bool FormVisible() override;
  void ShowForm() override;
  void HideForm() override;
  int32_t MessageBox(std::u16string_view textKey, uint32_t flags) override;
  void PostClose() override;
  void Sleep(uint32_t milliseconds) override;
  void PostQuit() override;
  void CreatePage(vcl::TPageKind kind) override;
  void SetPageVisible(vcl::TPageKind kind, bool visible) override;
  void SetLanguageButtonVisible(bool visible) override;
  bool HasIcon() override { return true; }
  std::u16string IconResourceName() override;
  bool LoadIcon(const uint8_t* data, size_t size) override;
  void ReloadIcon(std::u16string_view resourceName) override;
  void RefreshCaption() override;
  std::u16string Caption() override;
  void SetCaption(std::u16string_view caption) override;
  void EventInstallResume() override;
  void ReportOutcome(int32_t installerState) override;

  // IMainTrayIconOwner
  vcl::TMainTrayState MainTrayState() override;
  void ToggleMainWindow() override;
  HWND CommandWindow() override { return Handle(); }

  // ILanguageButtonOwner (the localizer's languages): the switch re-texts the form through the
  // localizer's message.
  void LanguageChanged() override {}

  TMainFormServices FServices;
  vcl::TNoOffers FNoOffers;
  std::unique_ptr<vcl::TMainFormFlow> FFlow;
  win32::Win32ResourceStore FResources;
  std::unique_ptr<vcl::win::TEmbeddedFont> FFont;
  vcl::win::TControlPtr<TLanguageButton> FLanguageButton;
  std::unique_ptr<TMainTrayIcon> FTray;
  vcl::win::TControlPtr<TFrameWelcome> FWelcome;
  vcl::win::TControlPtr<TFrameProgress> FProgress;
  // The text of the message box ShowMessageBox is showing (instead of a message key).
  const std::u16string* FMessageText = nullptr;
};

}  // namespace stub::win
