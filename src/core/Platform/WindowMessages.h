#pragma once
// Window messages as the core sends them: registered message numbers and posting to a window.
#include <cstdint>
#include <string>

namespace platform {

using WindowHandle = uintptr_t;

class IWindowMessages {
 public:
  virtual ~IWindowMessages() = default;
  // RegisterWindowMessageW: the same name gives the same number for the life of the session.
  virtual uint32_t RegisterMessage(const std::u16string& name) = 0;
  virtual bool Post(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
  // A newly made random GUID in braced text form, e.g. "{0FD630F1-F29D-4DA9-953F-48F1A09F76B5}".
  virtual std::u16string NewGuidText() = 0;
};

}  // namespace platform
