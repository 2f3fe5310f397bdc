/*
 * Launches the full installer as the current user and waits for it. CreateInstallerEvent makes a
 * new, inheritable named event. Launch takes that event's handle out of InstallerEvent and gives
 * it, with the process and thread handles, to LaunchedProcess. LaunchedProcess's Wait ends when
 * the process exits, the event is signalled, or Cancel is called. Win32TrustVerifier checks a held
 * file against the expected signer, and Win32WindowSender posts or sends window messages.
 */
#include "Win32InstallerLauncher.h"

#include "FileTrust.h"
#include "ProcessInfo.h"
#include "UniqueHandle.h"
#include "WideString.h"
#include "Win32FileSystem.h"

namespace win32 {
namespace {

class InstallerEvent : public platform::IInstallerEvent {
 public:
  explicit InstallerEvent(UniqueHandle event) : event_(std::move(event)) {}
  // Moves the handle out and leaves this object empty, which is how Launch takes ownership of the
  // event.
  UniqueHandle Release() { return std::move(event_); }

 private:
  UniqueHandle event_;
};

class LaunchedProcess : public platform::ILaunchedProcess {
 public:
  LaunchedProcess(const PROCESS_INFORMATION& info, UniqueHandle event)
      : process_(info.hProcess),
        thread_(info.hThread),
        event_(std::move(event)),
        cancel_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  bool Wait() override {
    HANDLE handles[3];
    DWORD count = 0;
    handles[count++] = process_.get();
    if (event_) handles[count++] = event_.get();
    // Without its cancel event the wait cannot be ended early; it still ends with the process.
    if (cancel_) handles[count++] = cancel_.get();
    const DWORD result = WaitForMultipleObjects(count, handles, FALSE, INFINITE);
    // When present, the cancel event is last in the array, so WAIT_OBJECT_0 + count - 1 means
    // Cancel. For example, process, event and cancel give count 3 and a cancel result of index 2.
    // Every other result returns true.
    return !(cancel_ && result == WAIT_OBJECT_0 + count - 1);
  }
  void Cancel() override {
    if (cancel_) SetEvent(cancel_.get());
  }

 private:
  UniqueHandle process_;
  UniqueHandle thread_;
  UniqueHandle event_;
  UniqueHandle cancel_;  // set by Cancel
};

}  // namespace

Win32TrustVerifier::Win32TrustVerifier(std::wstring_view expectedSigner) : expectedSigner_(U16(expectedSigner)) {}

bool Win32TrustVerifier::Check(platform::IHeldFile& file) {
  TFileTrust trust;
  // The cast holds only for files that come from Win32FileSystem::Hold.
  return trust.Check(static_cast<Win32HeldFile&>(file).Handle(), false, WView(expectedSigner_));
}

std::unique_ptr<platform::IInstallerEvent> Win32ProcessLauncher::CreateInstallerEvent(const std::u16string& eventName) {
  // Inheritable, so that the full installer may signal it through its inherited handle or its name.
  SECURITY_ATTRIBUTES attributes{};
  attributes.nLength = sizeof(attributes);
  attributes.bInheritHandle = TRUE;
  UniqueHandle event(CreateEventW(&attributes, TRUE, FALSE, W(eventName)));
  // An existing object of the name is someone else's: it could release the wait at any time.
  if (!event || GetLastError() == ERROR_ALREADY_EXISTS) return nullptr;
  return std::make_unique<InstallerEvent>(std::move(event));
}

std::unique_ptr<platform::ILaunchedProcess> Win32ProcessLauncher::Launch(const std::u16string& commandLine,
                                                                         std::unique_ptr<platform::IInstallerEvent> event) {
  PROCESS_INFORMATION info{};
  if (!ProcessInfo::CreateProcessAsCurrentUser(WView(commandLine), info)) return nullptr;
  // Without an event, the wait covers only the process and the cancel event.
  UniqueHandle handle = event ? static_cast<InstallerEvent&>(*event).Release() : UniqueHandle();
  return std::make_unique<LaunchedProcess>(info, std::move(handle));
}

bool Win32WindowSender::Post(uintptr_t window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return PostMessageW(reinterpret_cast<HWND>(window), message, wParam, lParam) != FALSE;
}

intptr_t Win32WindowSender::Send(uintptr_t window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return SendMessageW(reinterpret_cast<HWND>(window), message, wParam, lParam);
}

}  // namespace win32
