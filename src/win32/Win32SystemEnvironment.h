/*
 * Declares the Windows implementation of platform::ISystemEnvironment. Each member answers one
 * process or system fact. Failures show as empty text, nullopt or a version whose queried flag
 * stays false.
 */
#pragma once
// Process and system facts over Kernel32 and version.dll.
#include "Platform/SystemEnvironment.h"

namespace win32 {

class Win32SystemEnvironment : public platform::ISystemEnvironment {
 public:
  std::u16string CommandLine() override;
  std::u16string ModuleFileName() override;
  std::u16string TempDirectory() override;
  platform::OsVersion QueryOsVersion() override;
  std::optional<std::array<uint16_t, 4>> FileVersion() override;
  void SetErrorMode(uint32_t mode) override;
  uint32_t TickCount() override;
  uint32_t LastError() override;
};

}  // namespace win32
