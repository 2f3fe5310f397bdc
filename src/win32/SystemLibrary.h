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

  // An export's address that converts to the function pointer type it is assigned to; null when
  // the library or the export is missing.
  class Export {
   public:
    explicit Export(FARPROC address) : address_(address) {}
    template <typename Function>
    operator Function*() const {
      return reinterpret_cast<Function*>(reinterpret_cast<void*>(address_));
    }

   private:
    FARPROC address_;
  };

  // The export of that name, typed by what it is assigned to:
  //   decltype(&WinVerifyTrustEx) verify = wintrust.Find("WinVerifyTrustEx");
  Export Find(const char* name) const { return Export(module_ ? GetProcAddress(module_, name) : nullptr); }

  // The export of that name typed as Function (e.g. decltype(WinVerifyTrustEx)).
  template <typename Function>
  Function* Find(const char* name) const {
    return Find(name);
  }

 private:
  HMODULE module_ = nullptr;
};

}  // namespace win32
