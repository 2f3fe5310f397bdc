#pragma once
// Window messages as the core sends them: registered message numbers and posting to a window.
#include <cstdint>
#include <string>

#include "Platform/GuidSource.h"

namespace platform {

using WindowHandle = uintptr_t;

// Message names are often fresh GUIDs, so the same object hands them out.
class IWindowMessages : public IGuidSource {
 public:
  virtual ~IWindowMessages() = default;
  // RegisterWindowMessageW: the same name gives the same number for the life of the session.
  virtual uint32_t RegisterMessage(const std::u16string& name) = 0;
  virtual bool Post(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
};

}  // namespace platform
