#include "MainForm.h"

#include "Project/Application.h"
#include "Project/Localizer.h"
#include "Stub/uConsts.h"
#include "Stub/uGlobals.h"
#include "Stub/uGoogleAnalitics.h"
#include "Stub/uInstaller.h"
#include "MessageLoop.h"
#include "User32.h"
#include "WideString.h"
#include "uInstaller.h"
#include "uStubUtils.h"

namespace app {
namespace {

constexpr wchar_t kClassName[] = L"TMainForm";
constexpr int kFormWidth = 551;
constexpr int kFormHeight = 300;

std::u16string Localized(project::TLocalizeID id) { return project::TLocalizer::GetString(id).FValue; }

std::u16string FileNameOf(const std::u16string& path) {
  const auto slash = path.find_last_of(u"\\/:");
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

bool RegisterFormClass(HINSTANCE instance, WNDPROC windowProc) {
  WNDCLASSEXW windowClass{};
  if (GetClassInfoExW(instance, kClassName, &windowClass)) return true;
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC | CS_GLOBALCLASS;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hIcon = LoadIconW(instance, L"MAINICON");
  windowClass.hIconSm = windowClass.hIcon;
  windowClass.lpszClassName = kClassName;
  return RegisterClassExW(&windowClass) != 0;
}

// Brings a window in front of the current foreground window, working around the foreground lock.
void ForceForegroundWindow(HWND window) {
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  for (int attempt = 0; attempt < 11 && GetForegroundWindow() != window; ++attempt) {
    const HWND foreground = GetForegroundWindow();
    const DWORD foregroundThread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    const DWORD ownThread = GetCurrentThreadId();
    const bool attached = foregroundThread && foregroundThread != ownThread &&
                          AttachThreadInput(ownThread, foregroundThread, TRUE);
    BringWindowToTop(window);
    SetForegroundWindow(window);
    if (attached) AttachThreadInput(ownThread, foregroundThread, FALSE);
    if (GetForegroundWindow() != window) {
      DWORD lockTimeout = 0;
      SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &lockTimeout, 0);
      SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, SPIF_SENDCHANGE);
      BringWindowToTop(window);
      SetForegroundWindow(window);
      SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<PVOID>(static_cast<uintptr_t>(lockTimeout)),
                            SPIF_SENDCHANGE);
    }
    if (attempt > 0) Sleep(50);
  }
}

}  // namespace

std::optional<uint32_t> TMainForm::Create(AppPlatform& platform, std::unique_ptr<TMainForm>& form) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  form.reset(new TMainForm(platform));
  if (!RegisterFormClass(instance, WindowProc)) return GetLastError();
  const std::u16string title = project::MainFormCaption();
  form->window_ = CreateWindowExW(WS_EX_APPWINDOW, kClassName, win32::W(title), WS_POPUP, 0, 0, kFormWidth, kFormHeight,
                                  nullptr, nullptr, instance, form.get());
  if (!form->window_) return GetLastError();
  stub::MainWindowHandle = reinterpret_cast<uintptr_t>(form->window_);
  Installer::Init(platform);

  if (const auto exitCode = stub::RunInstanceGuard(*form, stub::CmdHideWindow)) return exitCode;
  // Without its worker thread the setup cannot report anything: the process ends with 1.
  if (!stub::GoogleAnalitics::Init(platform.Analytics(), FileNameOf(platform.environment.ModuleFileName()))) return 1u;
  stub::GoogleAnalitics::EventAddStartStub();
  if (!form->PlaceOnMonitor()) return GetLastError();
  return std::nullopt;
}

TMainForm::~TMainForm() {
  // Answers what the engine's worker still sends to this window while it waits for it.
  Installer::Done();
  // Last: the events of the whole run get their chance to reach the collector.
  stub::GoogleAnalitics::Done();
  if (window_) DestroyWindow(window_);
}

bool TMainForm::PlaceOnMonitor() {
  const HMONITOR monitor = MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST);
  if (!monitor) return false;
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(monitor, &info)) return false;
  const RECT& work = info.rcWork;
  const int x = work.left + (work.right - work.left - kFormWidth) / 2;
  const int y = work.top + (work.bottom - work.top - kFormHeight) / 2;
  return SetWindowPos(window_, nullptr, x, y, kFormWidth, kFormHeight, SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

void TMainForm::ShowCurrentPage() {}

void TMainForm::Show() {
  ShowWindow(window_, SW_SHOW);
  ForceForegroundWindow(window_);
}

int TMainForm::ShowMessageBox(const std::u16string& text, UINT flags) {
  isDialogShow_ = true;
  const std::u16string caption = Localized(project::MSG_MAIN_WINDOW_TITLE);
  const int answer = MessageBoxW(window_, win32::W(text), win32::W(caption), flags);
  isDialogShow_ = false;
  return answer;
}

bool TMainForm::AnotherInstanceRuns() {
  const std::u16string name(stub::StubInstanceName);
  // Owned for the life of the process: its existence is what tells a second stub that this one runs.
  CreateMutexW(nullptr, TRUE, win32::W(name));
  const DWORD error = GetLastError();
  return error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED;
}

void TMainForm::NotifyRunningInstance() {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(HWND_BROADCAST, WM_STUB_INSTANCE, reinterpret_cast<WPARAM>(window_), 0, SMTO_ABORTIFHUNG, 5000,
                      &ignored);
}

void TMainForm::AllowInstanceMessage() {
  win32::User32::ChangeWindowMessageFilterEx(window_, WM_STUB_INSTANCE, MSGFLT_ALLOW);
}

bool TMainForm::IsProductInstalled() { return stub::Globals::IsProductInstalled(platform_.registry); }

std::u16string TMainForm::UninstallPreviousText() { return Localized(project::MSG_UNINSTALL_PREVIOUS); }

bool TMainForm::AskYesNo(const std::u16string& text) { return ShowMessageBox(text, MB_YESNO) == IDYES; }

LRESULT CALLBACK TMainForm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<TMainForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TMainForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!form || form->window_ != window) return DefWindowProcW(window, message, wParam, lParam);
  return win32::CallWindowProcGuarded([&] { return form->HandleMessage(message, wParam, lParam); });
}

LRESULT TMainForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_STUB_INSTANCE && WM_STUB_INSTANCE != 0) {
    // A second stub asks this one to come forward; our own broadcast carries our own handle.
    if (reinterpret_cast<HWND>(wParam) != window_) PostMessageW(window_, CM_SHOWFORM, 0, 0);
    return 0;
  }
  switch (message) {
    case CM_SHOWFORM:
      Show();
      return 0;
    case WM_CLOSE:
      // The engine may close more than once at the end of a run; the outcome goes out once.
      outcome_.OnClose(Installer::State());
      ShowWindow(window_, SW_HIDE);
      PostQuitMessage(0);
      return 0;
    case WM_QUERYENDSESSION:
      // A log-off, or the engine giving up: no close question any more.
      endSession_ = true;
      return 1;
    case WM_COPYDATA:
      if (Installer::WMCopyDataProc(reinterpret_cast<const COPYDATASTRUCT*>(lParam))) return 1;
      break;
    case stub::CM_INSTALLMESSAGE:
      // The tray icon's tooltip follows the progress once the tray icon exists.
      return 0;
    case WM_DESTROY:
      stub::MainWindowHandle = 0;
      window_ = nullptr;
      return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace app
