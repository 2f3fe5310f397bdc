#pragma once
// A pointer of each thread's own, kept in a slot of the system's thread-local storage (TlsAlloc).
// Used instead of thread_local, which MinGW's GCC emulates with a runtime library of its own.
#include <windows.h>

namespace win32 {

template <typename T>
class ThreadSlot {
 public:
  ThreadSlot() : index_(TlsAlloc()) {}
  ThreadSlot(const ThreadSlot&) = delete;
  ThreadSlot& operator=(const ThreadSlot&) = delete;
  ~ThreadSlot() {
    if (index_ != TLS_OUT_OF_INDEXES) TlsFree(index_);
  }

  // Null until this thread sets a value, and when the process has no slot left.
  T* Get() const { return index_ == TLS_OUT_OF_INDEXES ? nullptr : static_cast<T*>(TlsGetValue(index_)); }
  // False when the process has no slot left.
  bool Set(T* value) { return index_ != TLS_OUT_OF_INDEXES && TlsSetValue(index_, value); }

 private:
  DWORD index_;
};

}  // namespace win32
