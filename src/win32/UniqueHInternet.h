#pragma once
// Owns a WinINet handle (session, connection or request) and closes it when it goes out of scope.
#include <windows.h>
#include <wininet.h>

#include <utility>

namespace win32 {

class UniqueHInternet {
 public:
  UniqueHInternet() = default;
  explicit UniqueHInternet(HINTERNET handle) : handle_(handle) {}
  UniqueHInternet(const UniqueHInternet&) = delete;
  UniqueHInternet& operator=(const UniqueHInternet&) = delete;
  UniqueHInternet(UniqueHInternet&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  UniqueHInternet& operator=(UniqueHInternet&& other) noexcept {
    if (this != &other) reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  ~UniqueHInternet() { reset(); }

  HINTERNET get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  void reset(HINTERNET handle = nullptr) {
    if (handle_) {
      // Closing must not disturb the error code of the call that failed before it.
      const DWORD error = GetLastError();
      InternetCloseHandle(handle_);
      SetLastError(error);
    }
    handle_ = handle;
  }

 private:
  HINTERNET handle_ = nullptr;
};

}  // namespace win32
