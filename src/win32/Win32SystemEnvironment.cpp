/*
 * Answers process and system facts for platform::ISystemEnvironment, mostly by direct Kernel32
 * calls. ModuleFileName and TempDirectory grow their buffers until the text fits, and answer empty
 * text on failure. FileVersion reuses ModuleFileName, then resolves version.dll's functions at run
 * time through SystemLibrary. Any failed step there gives nullopt. QueryOsVersion sets queried
 * only when GetVersionExW succeeds.
 */
#include "Win32SystemEnvironment.h"

#include <windows.h>

#include <vector>

#include "SystemLibrary.h"
#include "WideString.h"

namespace win32 {

namespace {

// Characters available for the temporary path, not counting its terminator. A longer path is
// treated as a failure.
constexpr DWORD kTempPathChars = 260;
// Longest path Windows accepts at all; a module name never needs more.
constexpr DWORD kLongestPath = 32768;

}  // namespace

std::u16string Win32SystemEnvironment::CommandLine() {
  return U16(GetCommandLineW());
}

std::u16string Win32SystemEnvironment::ModuleFileName() {
  // The buffer doubles from MAX_PATH: 260, 520, 1040 and on up to 33280. If even that buffer comes
  // back full, the name is given up as empty.
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    // A length of 0 means the call failed.
    if (length == 0) return {};
    // A full buffer means the name may have been cut short.
    if (length < buffer.size()) return U16(buffer.data(), length);
    if (buffer.size() >= kLongestPath) return {};
    buffer.resize(buffer.size() * 2);
  }
}

std::u16string Win32SystemEnvironment::TempDirectory() {
  wchar_t shortPath[kTempPathChars + 1] = {};
  const DWORD length = GetTempPathW(kTempPathChars, shortPath);
  // When the buffer is too small, GetTempPathW returns the size it needs, so a length above the
  // limit means the path did not fit.
  if (length == 0 || length > kTempPathChars) return {};

  std::u16string path = U16(shortPath, length);
  // GetLongPathNameW expands short 8.3 components. If the buffer is too small it returns the size
  // it needs, and the buffer grows once to that size plus one before the second attempt.
  std::vector<wchar_t> longPath(kTempPathChars);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD longLength = GetLongPathNameW(shortPath, longPath.data(), static_cast<DWORD>(longPath.size()));
    if (longLength == 0) break;  // keep the short form
    if (longLength < longPath.size()) {
      path = U16(longPath.data(), longLength);
      break;
    }
    longPath.resize(longLength + 1);
  }
  // A trailing backslash is ensured, so callers can append a file name directly.
  if (!path.empty() && path.back() != u'\\') path.push_back(u'\\');
  return path;
}

platform::OsVersion Win32SystemEnvironment::QueryOsVersion() {
  OSVERSIONINFOW info = {};
  info.dwOSVersionInfoSize = sizeof(info);
  platform::OsVersion version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExW(&info)) return version;
#pragma GCC diagnostic pop
  version.queried = true;
  version.platformId = info.dwPlatformId;
  version.major = info.dwMajorVersion;
  version.minor = info.dwMinorVersion;
  version.build = info.dwBuildNumber;
  return version;
}

std::optional<std::array<uint16_t, 4>> Win32SystemEnvironment::FileVersion() {
  const std::u16string module = ModuleFileName();
  if (module.empty()) return std::nullopt;
  // version.dll is loaded at run time and its three functions are resolved by name. If any one is
  // missing, the result is nullopt.
  const SystemLibrary versionDll(L"version.dll");
  auto* infoSize = versionDll.Find<decltype(GetFileVersionInfoSizeW)>("GetFileVersionInfoSizeW");
  auto* info = versionDll.Find<decltype(GetFileVersionInfoW)>("GetFileVersionInfoW");
  auto* query = versionDll.Find<decltype(VerQueryValueW)>("VerQueryValueW");
  if (!infoSize || !info || !query) return std::nullopt;
  DWORD handle = 0;
  const DWORD size = infoSize(W(module), &handle);
  if (size == 0) return std::nullopt;
  std::vector<BYTE> data(size);
  if (!info(W(module), 0, size, data.data())) return std::nullopt;
  void* block = nullptr;
  UINT blockSize = 0;
  // The root block "\\" holds the VS_FIXEDFILEINFO. Its size is checked before the cast below
  // reads it.
  if (!query(data.data(), L"\\", &block, &blockSize) || !block || blockSize < sizeof(VS_FIXEDFILEINFO))
    return std::nullopt;
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(block);
  // Each DWORD packs two 16-bit parts, high part first. For example, MS 0x00020001 with LS
  // 0x00030004 gives {2, 1, 3, 4}.
  return std::array<uint16_t, 4>{HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                                 HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS)};
}

// The previous error mode returned by the system is discarded.
void Win32SystemEnvironment::SetErrorMode(uint32_t mode) {
  ::SetErrorMode(mode);
}

// GetTickCount counts milliseconds since boot and wraps to 0 after about 49.7 days.
uint32_t Win32SystemEnvironment::TickCount() {
  return GetTickCount();
}

uint32_t Win32SystemEnvironment::LastError() {
  return GetLastError();
}

}  // namespace win32
