#pragma once
// Owns one Windows handle and closes it when it goes out of scope. Traits say how to close it and
// which values mean "no handle".
#include <windows.h>

#include <utility>

namespace win32 {

template <typename Handle, typename Traits>
class UniqueResource {
 public:
  UniqueResource() = default;
  explicit UniqueResource(Handle handle) { reset(handle); }
  UniqueResource(const UniqueResource&) = delete;
  UniqueResource& operator=(const UniqueResource&) = delete;
  UniqueResource(UniqueResource&& other) noexcept : handle_(other.release()) {}
  UniqueResource& operator=(UniqueResource&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  ~UniqueResource() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  Handle release() { return std::exchange(handle_, nullptr); }
  void reset(Handle handle = nullptr) {
    if (handle_) {
      // Closing must not disturb the error code of the call that failed before it.
      const DWORD error = GetLastError();
      Traits::Close(handle_);
      SetLastError(error);
    }
    handle_ = Traits::IsValid(handle) ? handle : nullptr;
  }

 private:
  Handle handle_ = nullptr;
};

}  // namespace win32
