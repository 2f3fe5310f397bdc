#pragma once
// The system's ANSI code page (CP_ACP) through WideCharToMultiByte.
#include "Platform/AnsiCodePage.h"

namespace win32 {

class Win32AnsiCodePage : public platform::IAnsiCodePage {
 public:
  std::string FromUtf16(std::u16string_view text) override;
};

}  // namespace win32
