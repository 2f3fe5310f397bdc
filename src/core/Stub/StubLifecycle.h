#pragma once
// The order of the stub's life and the exit code of each way it can end. The steps themselves are
// platform work (rights, windows, COM, message loop); the Win32 application implements them.
#include <cstdint>
#include <optional>
#include <string>

namespace stub {

// Exit codes that are not an OS error code.
constexpr uint32_t kExitNormal = 0;
constexpr uint32_t kExitNoAdminRights = 1;
constexpr uint32_t kExitAnotherInstance = 0;
constexpr uint32_t kExitDeclinedUninstall = 0;

class IStubLifecycle {
 public:
  virtual ~IStubLifecycle() = default;
  virtual bool IsUserAdmin() = 0;
  // /HideWindow looked up on the command line itself: the rights check runs before the configuration.
  virtual bool HideWindowOnCommandLine() = 0;
  // Starts the localizer and shows the localized "not an administrator" message.
  virtual void ShowNotAdminMessage() = 0;
  // Configuration and localizer. False when the Windows platform is not recognised.
  virtual bool InitApplication() = 0;
  // Creates the main window (running the single-instance guard) and shows the first page or starts
  // the silent installation. An exit code ends the process at once.
  virtual std::optional<uint32_t> InitMainWindow() = 0;
  virtual void RunMessageLoop() = 0;
  virtual void DoneMainWindow() = 0;
  virtual uint32_t LastError() = 0;
  // Ends the process with exitCode, skipping every shutdown step (the main form's analytics drain
  // among them). Does not return on Windows.
  virtual void EndAtOnce(uint32_t exitCode) = 0;
};

// Runs the stub's life in order and returns the process exit code. An exit code from
// InitMainWindow ends the process at once (EndAtOnce). DoneMainWindow runs even when the message
// loop ends by an exception; the exception goes no further and the exit code stays 0.
uint32_t RunStub(IStubLifecycle& stub);

// The steps of MainWindow.Init.
class IMainWindowInit {
 public:
  virtual ~IMainWindowInit() = default;
  virtual void InitializeCom() = 0;
  // Creates the main form; its single-instance guard may answer an exit code.
  virtual std::optional<uint32_t> CreateMainForm() = 0;
  virtual void ShowCurrentPage() = 0;
  // Installer.Start with the main window; false with the OS error set when it cannot start.
  virtual bool StartInstaller() = 0;
  virtual uint32_t LastError() = 0;
};

std::optional<uint32_t> InitMainWindow(IMainWindowInit& steps, bool hideWindow);

// The single-instance guard the main form runs while it is created.
class IInstanceGuard {
 public:
  virtual ~IInstanceGuard() = default;
  // Creates the named instance mutex (kept for the life of the process); true when another stub
  // already holds it (the name exists, or access to it is denied).
  virtual bool AnotherInstanceRuns() = 0;
  // Tells the running stub to show itself (broadcast of the instance message, hung windows skipped).
  virtual void NotifyRunningInstance() = 0;
  // Lets the instance message of a second stub through to this form's window.
  virtual void AllowInstanceMessage() = 0;
  virtual bool IsProductInstalled() = 0;
  // The localized question about the earlier version; empty when the table has no text for it.
  virtual std::u16string UninstallPreviousText() = 0;
  // Asks a yes/no question in the form's message box; true for Yes.
  virtual bool AskYesNo(const std::u16string& text) = 0;
};

// Nothing when start-up goes on; otherwise the exit code the process ends with.
std::optional<uint32_t> RunInstanceGuard(IInstanceGuard& guard, bool hideWindow);

}  // namespace stub
