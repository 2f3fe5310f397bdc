#pragma once
// Process and system facts the configuration needs. The Win32 layer implements it over Kernel32
// and version.dll; tests script it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct OsVersion {
  bool queried = false;      // GetVersionExW succeeded
  uint32_t platformId = 0;   // VER_PLATFORM_WIN32s 0, VER_PLATFORM_WIN32_WINDOWS 1, VER_PLATFORM_WIN32_NT 2
  uint32_t major = 0;
  uint32_t minor = 0;
  uint32_t build = 0;
};

class ISystemEnvironment {
 public:
  virtual ~ISystemEnvironment() = default;
  // The raw command line of the process, program name included (GetCommandLineW).
  virtual std::u16string CommandLine() = 0;
  // Full path of the running executable.
  virtual std::u16string ModuleFileName() = 0;
  // The user's temp directory in its long form, with its trailing backslash; empty on failure.
  virtual std::u16string TempDirectory() = 0;
  virtual OsVersion QueryOsVersion() = 0;
  // The four 16-bit parts of the running executable's file version; nothing without a version resource.
  virtual std::optional<std::array<uint16_t, 4>> FileVersion() = 0;
  virtual void SetErrorMode(uint32_t mode) = 0;
  // Milliseconds since system start, wrapping at 2^32 (GetTickCount).
  virtual uint32_t TickCount() = 0;
  virtual uint32_t LastError() = 0;
};

}  // namespace platform
