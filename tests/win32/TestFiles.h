#pragma once
// Files the build puts beside the test executable (the child program, the trust files).
#include <windows.h>

#include <string>

inline std::wstring TestFilePath(const std::wstring& relative) {
  wchar_t self[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, length);
  return path.substr(0, path.find_last_of(L'\\') + 1) + relative;
}
