/*
 * Serves an ISystemEnvironment whose every answer comes from a public field that the test assigns
 * before calling the code under test. SetErrorMode is the only call that writes back: it stores
 * the mode so the test can check afterwards what was set.
 */
#pragma once
// A system environment whose answers the test sets; records the error mode it was given.
#include "Platform/SystemEnvironment.h"

namespace fakes {

class ScriptedEnvironment : public platform::ISystemEnvironment {
 public:
  std::u16string commandLine = u"\"C:\\Downloads\\setup.exe\"";
  std::u16string moduleFileName = u"C:\\Downloads\\setup.exe";
  std::u16string tempDirectory = u"C:\\Users\\Ann\\AppData\\Local\\Temp\\";
  platform::OsVersion osVersion{true, 2, 10, 0, 19045};
  std::optional<std::array<uint16_t, 4>> fileVersion = std::array<uint16_t, 4>{1, 0, 0, 1};
  uint32_t tickCount = 0;
  uint32_t lastError = 0;
  // Stays empty until SetErrorMode runs, so a test can tell "never called" apart from any mode
  // value, zero included.
  std::optional<uint32_t> errorMode;

  std::u16string CommandLine() override { return commandLine; }
  std::u16string ModuleFileName() override { return moduleFileName; }
  std::u16string TempDirectory() override { return tempDirectory; }
  platform::OsVersion QueryOsVersion() override { return osVersion; }
  std::optional<std::array<uint16_t, 4>> FileVersion() override { return fileVersion; }
  void SetErrorMode(uint32_t mode) override { errorMode = mode; }
  uint32_t TickCount() override { return tickCount; }
  uint32_t LastError() override { return lastError; }
};

}  // namespace fakes
