#include "SystemLibrary.h"

#include <string>

#include "WideString.h"

namespace win32 {

SystemLibrary::SystemLibrary(const wchar_t* fileName) {
  // A full path, and the library's own dependencies looked up beside it: LOAD_LIBRARY_SEARCH_SYSTEM32
  // is unknown to Windows Vista and to Windows 7 without updates.
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  std::u16string path = U16(folder, length);
  path += u'\\';
  path += U16(fileName);
  module_ = LoadLibraryExW(W(path), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

SystemLibrary::~SystemLibrary() {
  if (module_) FreeLibrary(module_);
}

}  // namespace win32
