/*
 * Converts UTF-16 text to the system ANSI code page.
 */
#include "Win32AnsiCodePage.h"

#include <windows.h>

namespace win32 {

std::string Win32AnsiCodePage::FromUtf16(std::u16string_view text) {
  if (text.empty()) return {};
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int length = static_cast<int>(text.size());
  // The first call only measures the output; the second fills a buffer of exactly that size. A
  // failed measure returns an empty string.
  const int size = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, length, out.data(), size, nullptr, nullptr);
  return out;
}

}  // namespace win32
