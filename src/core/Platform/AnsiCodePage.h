#pragma once
// The system's 8-bit ("ANSI") code page: the analytics hits travel in it.
#include <string>
#include <string_view>

namespace platform {

class IAnsiCodePage {
 public:
  virtual ~IAnsiCodePage() = default;
  // The text in the code page; characters it cannot represent become its default character.
  virtual std::string FromUtf16(std::u16string_view text) = 0;
};

}  // namespace platform
