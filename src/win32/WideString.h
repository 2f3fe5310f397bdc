#pragma once
// The core speaks std::u16string; Windows speaks wchar_t. On Windows both are UTF-16 code units.
#include <string>
#include <string_view>

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wchar_t is UTF-16");

namespace win32 {

inline const wchar_t* W(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }
inline std::u16string U16(const wchar_t* s) {
  return s ? std::u16string(reinterpret_cast<const char16_t*>(s)) : std::u16string();
}
inline std::u16string U16(const wchar_t* s, size_t n) {
  return std::u16string(reinterpret_cast<const char16_t*>(s), n);
}
inline std::u16string U16(std::wstring_view s) { return U16(s.data(), s.size()); }
inline std::wstring_view WView(const std::u16string& s) { return {W(s), s.size()}; }

}  // namespace win32
