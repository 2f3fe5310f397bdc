#pragma once
// Owns a kernel handle (file, token, event, process, thread) and closes it when it goes out of scope.
#include "UniqueResource.h"

namespace win32 {

struct KernelHandleTraits {
  static void Close(HANDLE handle) { CloseHandle(handle); }
  // Both null and INVALID_HANDLE_VALUE mean "no handle": the Windows API uses either for failure.
  static bool IsValid(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
};

using UniqueHandle = UniqueResource<HANDLE, KernelHandleTraits>;

}  // namespace win32
