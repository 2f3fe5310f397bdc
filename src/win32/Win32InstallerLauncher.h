#pragma once
// The full installer's signature check on the held file, its start with the stub's named event, and
// the wait for the process or the event; and the engine's messages to the main window.
#include <windows.h>

#include <string>
#include <string_view>

#include "Platform/ProcessLauncher.h"
#include "Platform/WindowSender.h"

namespace win32 {

class Win32TrustVerifier : public platform::ITrustVerifier {
 public:
  // Empty: any signer the system trusts.
  explicit Win32TrustVerifier(std::wstring_view expectedSigner);
  bool Check(platform::IHeldFile& file) override;

 private:
  std::u16string expectedSigner_;
};

class Win32ProcessLauncher : public platform::IProcessLauncher {
 public:
  std::unique_ptr<platform::IInstallerEvent> CreateInstallerEvent(const std::u16string& eventName) override;
  std::unique_ptr<platform::ILaunchedProcess> Launch(const std::u16string& commandLine,
                                                     std::unique_ptr<platform::IInstallerEvent> event) override;
};

class Win32WindowSender : public platform::IWindowSender {
 public:
  bool Post(uintptr_t window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  intptr_t Send(uintptr_t window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
};

}  // namespace win32
