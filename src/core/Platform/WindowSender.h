#pragma once
// Messages from a worker thread to a window: posted (returns at once) or sent (waits for the answer).
#include <cstdint>

namespace platform {

class IWindowSender {
 public:
  virtual ~IWindowSender() = default;
  virtual bool Post(uintptr_t window, uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
  virtual intptr_t Send(uintptr_t window, uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
};

}  // namespace platform
