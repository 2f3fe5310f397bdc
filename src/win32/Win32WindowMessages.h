#pragma once
// Registered window messages, posting, and new GUIDs.
#include "Platform/WindowMessages.h"

namespace win32 {

class Win32WindowMessages : public platform::IWindowMessages {
 public:
  uint32_t RegisterMessage(const std::u16string& name) override;
  bool Post(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  std::u16string NewGuidText() override;
};

}  // namespace win32
