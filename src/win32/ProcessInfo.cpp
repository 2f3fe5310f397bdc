#include "ProcessInfo.h"

#include <vector>

#include "SystemLibrary.h"
#include "UniqueHandle.h"

namespace win32 {

bool ProcessInfo::IsUserAdmin() {
  // Exported by SetupAPI (not declared in the MinGW headers), which nothing else in the stub needs.
  const SystemLibrary setupApi(L"setupapi.dll");
  using IsUserAdminFunction = BOOL WINAPI();
  auto* isUserAdmin = setupApi.Find<IsUserAdminFunction>("IsUserAdmin");
  return isUserAdmin && isUserAdmin() != FALSE;
}

bool ProcessInfo::StartWithFallback(util::TFunctionRef<bool()> AStartAsUser,
                                    util::TFunctionRef<bool()> AStartPlain) {
  if (AStartAsUser()) return true;
  if (GetLastError() != ERROR_PRIVILEGE_NOT_HELD) return false;
  return AStartPlain();
}

bool ProcessInfo::CreateProcessAsCurrentUser(std::wstring_view ACmd, PROCESS_INFORMATION& AProcInfo) {
  HANDLE raw = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, &raw)) return false;
  const UniqueHandle processToken(raw);
  raw = nullptr;
  if (!DuplicateTokenEx(processToken.get(), TOKEN_ALL_ACCESS, nullptr, SecurityImpersonation, TokenPrimary, &raw))
    return false;
  const UniqueHandle primaryToken(raw);

  // Inheritable, so that the installer inherits what the stub made inheritable (its status event).
  SECURITY_ATTRIBUTES attributes{};
  attributes.nLength = sizeof(attributes);
  attributes.bInheritHandle = TRUE;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  // Both calls may write into the command line.
  std::vector<wchar_t> commandLine(ACmd.begin(), ACmd.end());
  commandLine.push_back(L'\0');

  return StartWithFallback(
      [&] {
        return CreateProcessAsUserW(primaryToken.get(), nullptr, commandLine.data(), &attributes, &attributes, TRUE,
                                    0, nullptr, nullptr, &startup, &AProcInfo) != FALSE;
      },
      [&] {
        std::vector<wchar_t> plainCommandLine(ACmd.begin(), ACmd.end());
        plainCommandLine.push_back(L'\0');
        return CreateProcessW(nullptr, plainCommandLine.data(), &attributes, &attributes, TRUE, 0, nullptr, nullptr,
                              &startup, &AProcInfo) != FALSE;
      });
}

}  // namespace win32
