#pragma once
// A system DLL loaded when it is first needed rather than at start-up, always from the system
// folder (never from the folder the stub was downloaded to), and freed when the object goes.
#include <windows.h>

namespace win32 {

class SystemLibrary {
 public:
  // fileName: a bare DLL name such as L"wintrust.dll".
  explicit SystemLibrary(const wchar_t* fileName);
  ~SystemLibrary();
  SystemLibrary(const SystemLibrary&) = delete;
  SystemLibrary& operator=(const SystemLibrary&) = delete;

  explicit operator bool() const { return module_ != nullptr; }

  // The export of that name typed as Function (e.g. decltype(WinVerifyTrustEx)); null when the
  // library or the export is missing.
  template <typename Function>
  Function* Find(const char* name) const {
    if (!module_) return nullptr;
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
  }

 private:
  HMODULE module_ = nullptr;
};

}  // namespace win32
