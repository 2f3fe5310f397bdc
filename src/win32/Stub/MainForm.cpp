/*
 * Implements the stub's main window. TMainForm owns the welcome and progress pages, the language
 * button and the tray icon, and acts as host to vcl::TMainFormFlow, which decides the page flow,
 * close questions and activation. WndProc sends the instance message, commands, close and
 * activation to the flow; value get and set go to the core's value functions, and copy data goes
 * to the offer parser or the installer. Every service is an optional callback that is checked
 * before use. On teardown the installer stops, the pages and the tray go, and analytics finishes
 * before the window.
 */
#include "MainForm.h"

#include "Project/Localizer.h"
#include "Stub/InstallMessage.h"
#include "Stub/uGlobals.h"
#include "StubValueMessages.h"
#include "Vcl/Form.h"
#include "Vcl/MainFormKeyboard.h"
#include "Vcl/MainFormOfferData.h"
#include "Vcl/MainFormPlacement.h"
#include "Vcl/MainFormValues.h"
#include "Vcl/TrayIcon.h"
#include "WideString.h"
#include "win32/Vcl/Dpi.h"
#include "win32/Vcl/ToolkitMessages.h"

namespace stub::win {
namespace {

using vcl::TPageKind;
using vcl::win::TMessage;

constexpr wchar_t kMainIcon[] = L"MAINICON";

// Reads a message key from the process's strings table.
std::u16string TableText(std::u16string_view key) {
  return project::TLocalizer::GetStringsTable()->GetValueByName(std::u16string(key));
}

// The window title as a message box or the task bar shows it: the title message without markup.
std::u16string PlainTitle() { return vcl::StripMarkup(TableText(vcl::tray::kTitleKey)); }

// ForceForegroundWindow's steps on a real window.
class TForegroundSteps : public vcl::IForegroundSteps {
 public:
  explicit TForegroundSteps(HWND window) : FWindow(window) {}
  bool IsForeground() override { return GetForegroundWindow() == FWindow; }
  bool IsTopmost() override { return (GetWindowLongPtrW(FWindow, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }
  void SetZOrder(vcl::TZOrder order) override {
    // zoTop and zoTopmost map to their HWND markers; any other order clears the topmost flag.
    const HWND after = order == vcl::TZOrder::zoTop       ? HWND_TOP
                       : order == vcl::TZOrder::zoTopmost ? HWND_TOPMOST
                                                          : HWND_NOTOPMOST;
    SetWindowPos(FWindow, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  void BringToFrontAttached() override {
    const HWND foreground = GetForegroundWindow();
    // With no foreground window the thread id is 0, and nothing is attached.
    const DWORD foregroundThread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    const DWORD ownThread = GetCurrentThreadId();
    // Joining the foreground thread's input lets SetForegroundWindow take effect from this thread.
    // The join is skipped when this thread already owns the foreground.
    const bool attached =
        foregroundThread && foregroundThread != ownThread && AttachThreadInput(ownThread, foregroundThread, TRUE);
    BringWindowToTop(FWindow);
    SetForegroundWindow(FWindow);
    // Detaches only when the attach succeeded, leaving the input state as it was.
    if (attached) AttachThreadInput(ownThread, foregroundThread, FALSE);
  }
  void BringToFrontUnlocked() override {
    DWORD lockTimeout = 0;
    // Saves the foreground lock timeout, sets it to zero for the switch, then restores the saved
    // value.
    SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &lockTimeout, 0);
    SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, SPIF_SENDCHANGE);
    BringWindowToTop(FWindow);
    SetForegroundWindow(FWindow);
    SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<PVOID>(static_cast<uintptr_t>(lockTimeout)),
                          SPIF_SENDCHANGE);
  }
  void Sleep(uint32_t milliseconds) override { ::Sleep(milliseconds); }

 private:
  HWND FWindow;
};

// Converts a Win32 RECT to the toolkit's rectangle with the same four edges.
vcl::TRect ToRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

TMainForm::TMainForm(TMainFormServices services)
    : TCustomForm(nullptr), FServices(std::move(services)) {
  SetName(std::u16string(vcl::tray::kTitleKey));
  FOldSize = vcl::kMainFormSize;
  // The flow is built last because it needs the services and Offers(); it receives this form as
  // its host.
  FFlow = std::make_unique<vcl::TMainFormFlow>(static_cast<vcl::IMainFormHost&>(*this), Offers(), FServices.silentRun, FServices.skipStartPage);
}

TMainForm::~TMainForm() = default;

// Without an offers service, the FNoOffers fallback answers, so callers never test for null.
vcl::IMainFormOffers& TMainForm::Offers() { return FServices.offers ? *FServices.offers : FNoOffers; }

void TMainForm::CreateParams(vcl::win::TWindowParams& params) {
  TCustomForm::CreateParams(params);
  params.Caption = PlainTitle();
  // Assigned, not OR-ed: this replaces any extended style the base set, and WS_EX_APPWINDOW gives
  // the form a task bar button.
  params.ExStyle = WS_EX_APPWINDOW;
  params.Size = vcl::TRect::FromSize(0, 0, vcl::kMainFormSize.cx, vcl::kMainFormSize.cy);
  WNDCLASSEXW& windowClass = params.WindowClass;
  windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC | CS_GLOBALCLASS;
  windowClass.hIcon = ::LoadIconW(windowClass.hInstance, kMainIcon);
  // The small icon is loaded at the system's small-icon metrics.
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(windowClass.hInstance, kMainIcon, IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
}

void TMainForm::CreateHandle() {
  TCustomForm::CreateHandle();
  if (!Handle()) return;
  // The global is set only once the window exists, and it is cleared after the window goes in
  // DestroyHandle.
  stub::MainWindowHandle = reinterpret_cast<uintptr_t>(Handle());
  // The pages' face; without it the texts fall back to a system face (a failure is not fatal).
  FFont = std::make_unique<vcl::win::TEmbeddedFont>(FResources);
  // Localizes the form at once; LocalizeChildren skips children that do not exist yet.
  Perform(vcl::win::CM_LOCALIZE, 0, 0);
}

void TMainForm::DestroyHandle() {
  // The engine first: it may still send to this window and to the progress page while it stops.
  if (FServices.installerDone) FServices.installerDone();
  FProgress.reset();
  FWelcome.reset();
  FLanguageButton.reset();
  FTray.reset();
  // Last before the window: the events of the whole run get their chance to reach the collector.
  if (FServices.analyticsDone) FServices.analyticsDone();
  TCustomForm::DestroyHandle();
  stub::MainWindowHandle = 0;
}

bool TMainForm::Setup() {
  // Setup must follow CreateHandle: the button and the tray are created against the window.
  if (!Handle()) return false;
  FLanguageButton = vcl::win::Create<TLanguageButton>(Handle(), static_cast<ILanguageButtonOwner&>(*this));
  // Hidden until the flow asks for it through SetLanguageButtonVisible.
  FLanguageButton->SetVisible(false);
  FTray = std::make_unique<TMainTrayIcon>(static_cast<IMainTrayIconOwner&>(*this));
  FTray->SetVisible(vcl::MainTrayIconVisible(FServices.hideTrayIcon));
  AlignSysCommands();

  const HMONITOR monitor = MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST);
  if (!monitor) return false;
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(monitor, &info)) return false;
  const vcl::win::TDpiScale scale = vcl::win::TDpiScale::System();
  // The work area is unscaled to logical units and centred there, then the result is scaled back
  // to pixels for SetWindowPos.
  const vcl::TRect work = scale.Unscale(ToRect(info.rcWork));
  const vcl::TRect placed = scale.Scale(vcl::CentreInWorkArea(work));
  // False when the monitor lookup or the move fails.
  return SetWindowPos(Handle(), nullptr, placed.Left, placed.Top, placed.Width(), placed.Height(),
                      SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

TFrameCustomPage* TMainForm::CurrentPage() const {
  // Before the flow has a page there is none. The start kind maps to the welcome page and every
  // other kind to the progress page, which may still be null.
  if (!FFlow->HasPage()) return nullptr;
  if (FFlow->CurrentPageKind() == TPageKind::pkStart) return FWelcome.get();
  return FProgress.get();
}

void TMainForm::Show() {
  TCustomForm::Show();
  TForegroundSteps steps(Handle());
  vcl::ForceForegroundWindow(steps, true);
}

int32_t TMainForm::ShowMessageBox(const std::u16string& text, UINT flags) {
  // Through the flow, which keeps the dialog flag the tray menu and the activation rule read; the
  // text is already localized.
  FMessageText = &text;
  // FMessageText points at the caller's text for this call only. The guard resets it on every
  // exit, so a later MessageBox from the flow goes back to its key.
  struct Reset {
    const std::u16string*& text;
    ~Reset() { text = nullptr; }
  } reset{FMessageText};
  // MessageBox ignores this empty key while FMessageText is set.
  return FFlow->ShowMessageBox(u"", flags);
}

TOffersFormHooks TMainForm::OffersHooks() {
  TOffersFormHooks hooks;
  hooks.SetIcon = [this](std::u16string_view resourceName) {
    // An empty resource name clears the icon by loading nothing. Either way the caption strip
    // repaints and realigns, because the icon's width places the language button.
    if (resourceName.empty())
      Icon().LoadFromMemory(nullptr, 0);
    else
      ReloadIcon(resourceName);
    RefreshCaption();
  };
  hooks.SetCaption = [this](std::u16string_view caption) { SetCaption(caption); };
  // Maps a page window to that page's footer. A handle of neither page, or of a page not yet
  // created, gives null.
  hooks.PageFooter = [this](HWND page) -> vcl::win::TControl* {
    for (TFrameCustomPage* candidate : {static_cast<TFrameCustomPage*>(FWelcome.get()),
                                        static_cast<TFrameCustomPage*>(FProgress.get())})
      if (candidate && candidate->Handle() == page) return candidate->Footer();
    return nullptr;
  };
  return hooks;
}

bool TMainForm::LanguageButtonShown() const { return FLanguageButton && FLanguageButton->Visible(); }

void TMainForm::AlignSysCommands() {
  TCustomForm::AlignSysCommands();
  // Nothing is placed before the button exists or while the caption area is empty.
  if (!FLanguageButton || CaptionRect().IsEmpty()) return;
  // An empty icon counts as zero width in the button's placement.
  const int32_t iconWidth = Icon().IsEmpty() ? 0 : Icon().Width();
  const vcl::TRect at = vcl::LanguageButtonRect(CaptionRect(), iconWidth, {FLanguageButton->Width(), FLanguageButton->Height()},
                                                FLanguageButton->Margins());
  FLanguageButton->SetBounds(at);
}

void TMainForm::PaintBackground(vcl::win::TCanvas& canvas) {
  vcl::TFormPaint paint;
  paint.window = {Width(), Height()};
  paint.icon = Icon().IsEmpty() ? nullptr : &Icon();
  paint.showCaptionText = ShowCaptionText();
  paint.captionText = TControl::Caption();
  paint.font = Font();
  paint.captionTextRect = CaptionTextRect();
  // The caption text is narrowed only while the button shows; a hidden button leaves the full
  // caption width.
  if (LanguageButtonShown())
    paint.captionTextRect = vcl::CaptionTextRectWithLanguageButton(paint.captionTextRect, FLanguageButton->Width(),
                                                                   FLanguageButton->Margins());
  // An offer may colour the caption strip (all ones: no colour of its own).
  vcl::IMainFormOffers& offers = Offers();
  if (offers.Initialized() && offers.OfferShown() && offers.CaptionColor() != vcl::clNone)
    paint.captionColor = offers.CaptionColor();
  vcl::PaintFormFrame(canvas, paint);
}

void TMainForm::FitToPage() {
  TFrameCustomPage* page = CurrentPage();
  // Nothing is fitted without a page or a window.
  if (!page || !Handle()) return;
  const vcl::win::TDpiScale scale = vcl::win::TDpiScale::System();
  RECT window{};
  GetWindowRect(Handle(), &window);
  vcl::TPageFitFacts facts;
  // All fit facts are in unscaled units; only the final window rectangle is scaled back to pixels.
  facts.WindowRect = scale.Unscale(ToRect(window));
  facts.PageSize = {page->Width(), page->Height()};
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  const HMONITOR monitor = MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST);
  if (!monitor || !GetMonitorInfoW(monitor, &info)) return;
  facts.MonitorRect = scale.Unscale(ToRect(info.rcMonitor));
  vcl::IMainFormOffers& offers = Offers();
  // An offer's caption decrement applies only while the offer is shown.
  if (offers.Initialized() && offers.OfferShown()) facts.CaptionDecrement = offers.CaptionDecrement();
  const vcl::TPageFit fit = vcl::FitWindowToPage(facts);
  if (page->Left() != fit.PagePosition.X || page->Top() != fit.PagePosition.Y) {
    page->SetLeft(fit.PagePosition.X);
    page->SetTop(fit.PagePosition.Y);
  }
  const vcl::TRect target = scale.Scale(fit.WindowRect);
  // Compared in pixels against the current window rectangle; an unchanged rectangle skips
  // SetWindowPos.
  if (ToRect(window) == target) return;
  SetWindowPos(Handle(), nullptr, target.Left, target.Top, target.Width(), target.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void TMainForm::LocalizeChildren() {
  // The language button's caption width may change with the language, so the caption row is
  // realigned after it.
  if (TFrameCustomPage* page = CurrentPage()) page->Perform(vcl::win::CM_LOCALIZE, 0, 0);
  if (FTray) FTray->Perform(vcl::win::CM_LOCALIZE, 0, 0);
  if (FLanguageButton) {
    FLanguageButton->Perform(vcl::win::CM_LOCALIZE, 0, 0);
    AlignSysCommands();
  }
}

bool TMainForm::DefaultAction() {
  // The key acts only on the welcome page; on any other page it is not consumed.
  if (!FWelcome || CurrentPage() != FWelcome.get()) return false;
  // On the welcome page the key is consumed even when Start is missing or disabled.
  if (vcl::win::TButton* start = FWelcome->StartButton(); start && start->Enabled()) start->Click();
  return true;
}

bool TMainForm::KeyDown(uint32_t virtualKey) {
  vcl::TKeyContext context;
  context.HasDefaultButton = true;
  // A negative GetKeyState value (the high bit set) means Shift is down.
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  // Only the default-button and close-request actions are taken; any other key goes on to the base
  // handler.
  switch (vcl::KeyAction(virtualKey, shift, false, context)) {
    case vcl::TKeyAction::kaDefaultButton:
      return DefaultAction();
    case vcl::TKeyAction::kaCloseRequest:
      // As the caption's close button: through the close request and its question.
      return CancelAction();
    default:
      return false;
  }
}

void TMainForm::ShowSystemMenuFromKeyboard() {
  // CaptionRect is in logical units. Once scaled to pixels, its lower-left corner, mapped to the
  // screen, is where the menu opens.
  const vcl::TRect caption = vcl::win::TDpiScale::System().Scale(CaptionRect());
  POINT at{caption.Left, caption.Bottom};
  ClientToScreen(Handle(), &at);
  // The form's own caption menu (the same menu a right click on the caption shows).
  Perform(WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(at.x, at.y));
}

bool TMainForm::HandleCommand(TMessage& message) {
  // The low word holds the command id; only the tray's pause/resume and exit commands are taken.
  switch (LOWORD(message.WParam)) {
    case vcl::tray::kCommandPauseResume:
      FFlow->PauseOrResume();
      break;
    case vcl::tray::kCommandExit:
      // Exit goes through the flow's close question rather than closing the window directly.
      FFlow->AskToClose();
      break;
    default:
      return false;
  }
  message.Result = 0;
  return true;
}

void TMainForm::CopyData(TMessage& message) {
  // A null LParam, or a payload that neither handler accepts, falls through to the base handler.
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(message.LParam);
  if (data) {
    // Offer data is tried first. The installer's handler sees only what the offer parser rejects,
    // and a true answer from it sets the result to 1.
    if (const auto offer = vcl::ParseOfferData(data->dwData, data->lpData, data->cbData)) {
      message.Result = FFlow->OfferData(*offer);
      return;
    }
    if (FServices.installerCopyData && FServices.installerCopyData(*data)) {
      message.Result = 1;
      return;
    }
  }
  TCustomForm::WndProc(message);
}

void TMainForm::GetValue(TMessage& message) {
  vcl::TMainFormValueFacts facts;
  // The page handle and the icon bitmap travel as integers; no page or no icon gives 0.
  if (TFrameCustomPage* page = CurrentPage()) facts.CurrentPage = reinterpret_cast<uintptr_t>(page->Handle());
  facts.FormIcon = reinterpret_cast<uintptr_t>(Icon().IsEmpty() ? nullptr : Icon().BitmapHandle());
  facts.BackgroundColor = stub::ThemeBackgroundColor;
  facts.ShowCaptionText = ShowCaptionText();
  message.Result = vcl::MainFormGetValue(static_cast<uint32_t>(message.WParam), Offers(), facts);
}

void TMainForm::SetValue(TMessage& message) {
  vcl::TMainFormSetFacts facts;
  facts.ShowCaptionText = ShowCaptionText();
  facts.HasPage = FFlow->HasPage();
  facts.TrayIconAllowed = vcl::MainTrayIconVisible(FServices.hideTrayIcon);
  const vcl::TMainFormSetValue change =
      vcl::MainFormSetValue(static_cast<uint32_t>(message.WParam), message.LParam, Offers(), facts);
  // The core returns only the changes to make, and each optional field is applied only when it is
  // set.
  if (change.ShowCaptionText) SetShowCaptionText(*change.ShowCaptionText);
  if (change.FormVisible) {
    if (*change.FormVisible)
      Show();
    else
      Hide();
  }
  if (change.TrayIconVisible && FTray) FTray->SetVisible(*change.TrayIconVisible);
  message.Result = change.Result;
}

void TMainForm::WndProc(TMessage& message) {
  // A zero id means no message was registered, so the match is skipped. A match never reaches the
  // base handler.
  if (FServices.instanceMessage != 0 && message.Msg == FServices.instanceMessage) {
    // A second stub asks this one to come forward; this form's own broadcast carries its handle.
    if (FFlow->ShowOnInstanceMessage(static_cast<uintptr_t>(message.WParam), reinterpret_cast<uintptr_t>(Handle())))
      PostMessageW(Handle(), vcl::win::CM_SHOWFORM, 0, 0);
    message.Result = 0;
    return;
  }
  // Zero ids are skipped, so message 0 is never taken as a value message.
  if (win32::WM_STUB_GET_VALUE != 0 && message.Msg == win32::WM_STUB_GET_VALUE) return GetValue(message);
  if (win32::WM_STUB_SET_VALUE != 0 && message.Msg == win32::WM_STUB_SET_VALUE) return SetValue(message);
  switch (message.Msg) {
    case WM_COMMAND:
      if (HandleCommand(message)) return;
      break;
    case WM_SYSCOMMAND:
      // Masking off the low four bits isolates the command as Win32 requires. When the flow
      // handles SC_CLOSE, the default close does not run.
      if ((message.WParam & 0xFFF0) == SC_CLOSE && FFlow->CloseRequest() == vcl::TCloseRequest::crHandled) {
        message.Result = 0;
        return;
      }
      break;
    case WM_QUERYENDSESSION:
      // The flow is told, but the message still goes on to the base handler.
      FFlow->QueryEndSession();
      break;
    case WM_CLOSE:
      // WM_CLOSE never reaches the base handler; the flow decides whether and how the window
      // closes.
      FFlow->Close();
      message.Result = 0;
      return;
    case WM_NCACTIVATE:
      // While the flow keeps the form active, deactivation is refused and the form takes the
      // foreground again. A missing installerRunning counts as not running.
      if (FFlow->KeepActive(message.WParam != 0, FServices.installerRunning && FServices.installerRunning())) {
        SetForegroundWindow(Handle());
        message.Result = 0;
        return;
      }
      break;
    case WM_COPYDATA:
      return CopyData(message);
    case WM_MOVE:
      // The base handles the move first; the current page then passes the position on to its
      // children.
      TCustomForm::WndProc(message);
      if (TFrameCustomPage* page = CurrentPage())
        page->Perform(vcl::win::CM_NOTIFYCHILDREN, message.WParam, message.LParam);
      return;
    case WM_KEYDOWN:
      if (KeyDown(static_cast<uint32_t>(message.WParam))) {
        message.Result = 0;
        return;
      }
      break;
    case WM_SYSCHAR:
      // Alt+Space opens the form's own caption menu below the caption's left edge.
      if (message.WParam == L' ') {
        ShowSystemMenuFromKeyboard();
        message.Result = 0;
        return;
      }
      break;
    case vcl::win::CM_REALIGN:
      // CM_REALIGN refits the window around the current page instead of running the base layout.
      FitToPage();
      message.Result = 0;
      return;
    case vcl::win::CM_LOCALIZE:
      // The form's own texts change first, then its children's.
      TCustomForm::WndProc(message);
      LocalizeChildren();
      return;
    case vcl::win::CM_SHOWFORM:
      // Only a form with a page comes forward (never in a silent run).
      FFlow->Show();
      message.Result = 0;
      return;
    case stub::CM_INSTALLMESSAGE:
      // Install messages go on to the tray icon, whose answer becomes the result; without a tray
      // the result is 0.
      message.Result = FTray ? FTray->Perform(message.Msg, message.WParam, message.LParam) : 0;
      return;
    default:
      break;
  }
  TCustomForm::WndProc(message);
}

// vcl::IMainFormHost

int32_t TMainForm::InstallerState() { return FServices.installerState ? FServices.installerState() : 0; }

// A missing start callback counts as a refused start.
bool TMainForm::StartInstaller() { return FServices.startInstaller && FServices.startInstaller(); }

void TMainForm::StopInstaller() {
  if (FServices.stopInstaller) FServices.stopInstaller();
}

bool TMainForm::FormVisible() { return Handle() && IsWindowVisible(Handle()); }

void TMainForm::ShowForm() { Show(); }

void TMainForm::HideForm() { Hide(); }

int32_t TMainForm::MessageBox(std::u16string_view textKey, uint32_t flags) {
  // A pending ShowMessageBox text takes precedence over the key; the title is the plain title
  // without markup.
  const std::u16string text = FMessageText ? *FMessageText : TableText(textKey);
  return ::MessageBoxW(Handle(), win32::W(text), win32::W(PlainTitle()), flags);
}

void TMainForm::PostClose() { PostMessageW(Handle(), WM_CLOSE, 0, 0); }

void TMainForm::Sleep(uint32_t milliseconds) { ::Sleep(milliseconds); }

void TMainForm::PostQuit() { PostQuitMessage(0); }

void TMainForm::CreatePage(TPageKind kind) {
  vcl::win::TControl* page = nullptr;
  if (kind == TPageKind::pkStart) {
    // The welcome page's Start moves the flow to the progress page.
    FWelcome = vcl::win::Create<TFrameWelcome>(Handle(), FServices.welcome);
    FWelcome->SetOnStartInstall([this](TFrameCustomPage&) { FFlow->ShowPage(TPageKind::pkProgress); });
    page = FWelcome.get();
  } else {
    // Without a progressEngine factory the page gets an empty engine, and each of its callbacks is
    // skipped.
    FProgress = vcl::win::Create<TFrameProgress>(Handle(), FServices.progressEngine ? FServices.progressEngine(Handle())
                                                                                    : TProgressEngine{});
    page = FProgress.get();
  }
  const vcl::TRect area = ClientRect();
  // Each page is placed at the client area's top-left, at the client area's width and its own
  // height.
  page->SetBounds(area.Left, area.Top, area.Width(), page->Height());
}

void TMainForm::SetPageVisible(TPageKind kind, bool visible) {
  vcl::win::TControl* page = kind == TPageKind::pkStart ? static_cast<vcl::win::TControl*>(FWelcome.get())
                                                        : static_cast<vcl::win::TControl*>(FProgress.get());
  // A kind whose page has not been created is ignored.
  if (page) page->SetVisible(visible);
}

void TMainForm::SetLanguageButtonVisible(bool visible) {
  if (!FLanguageButton) return;
  FLanguageButton->SetVisible(visible);
  // Showing or hiding the button changes the caption layout, so the caption row is realigned and
  // repainted.
  AlignSysCommands();
  Invalidate();
}

std::u16string TMainForm::IconResourceName() { return Icon().ResourceID(); }

bool TMainForm::LoadIcon(const uint8_t* data, size_t size) { return Icon().LoadFromMemory(data, size); }

void TMainForm::ReloadIcon(std::u16string_view resourceName) { Icon().SetResourceID(std::u16string(resourceName)); }

void TMainForm::RefreshCaption() {
  Invalidate();
  AlignSysCommands();
}

std::u16string TMainForm::Caption() { return TControl::Caption(); }

void TMainForm::SetCaption(std::u16string_view caption) {
  TControl::SetCaption(std::u16string(caption));
  Invalidate();
}

void TMainForm::EventInstallResume() {
  if (FServices.eventInstallResume) FServices.eventInstallResume();
}

void TMainForm::ReportOutcome(int32_t installerState) {
  if (FServices.eventOutcome) FServices.eventOutcome(installerState);
}

// IMainTrayIconOwner

vcl::TMainTrayState TMainForm::MainTrayState() {
  vcl::TMainTrayState state;
  state.installerState = InstallerState();
  state.dialogShown = FFlow->DialogShown();
  state.mainWindowVisible = FormVisible();
  // Counts as the progress page only when the flow says so and the page exists. The percent is
  // read whenever the progress page exists.
  state.onProgressPage = FFlow->CurrentPageKind() == TPageKind::pkProgress && FProgress != nullptr;
  if (FProgress) state.progressPercent = FProgress->GetProgress();
  // A silent run never lets the tray show the window.
  state.canShowWindow = !FServices.silentRun;
  return state;
}

void TMainForm::ToggleMainWindow() {
  // A visible form hides directly; a hidden one goes through the flow rather than Show().
  if (FormVisible())
    Hide();
  else
    FFlow->Show();
}

}  // namespace stub::win
