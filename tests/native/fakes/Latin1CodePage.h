#pragma once
// ISO 8859-1 as the "system code page" of the native tests: U+0000..U+00FF map to their byte,
// everything else to "?" (as WideCharToMultiByte does with its default character).
#include "Platform/AnsiCodePage.h"

namespace fakes {

class Latin1CodePage : public platform::IAnsiCodePage {
 public:
  std::string FromUtf16(std::u16string_view text) override {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      const char16_t c = text[i];
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) ++i;
      out.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
    }
    return out;
  }
};

// A code page of two bytes per character, to show that cutting never splits one.
class DoubleByteCodePage : public platform::IAnsiCodePage {
 public:
  std::string FromUtf16(std::u16string_view text) override { return std::string(text.size() * 2, 'x'); }
};

}  // namespace fakes
