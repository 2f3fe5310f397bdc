#include "Win32LocaleFormat.h"

#include <windows.h>

#include <climits>

namespace win32 {

namespace {

// CompareStringW rejects a null pointer even with a count of 0.
const wchar_t* Chars(std::u16string_view text) {
  return text.empty() ? L"" : reinterpret_cast<const wchar_t*>(text.data());
}

int OrdinalOrder(std::u16string_view a, std::u16string_view b) {
  const int order = a.compare(b);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

Win32LocaleFormat::Win32LocaleFormat() : decimalSeparator_(u'.') {
  // LOCALE_SDECIMAL may be up to four characters; numbers only ever use its first one.
  wchar_t buffer[8] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8) > 1 && buffer[0] != 0)
    decimalSeparator_ = static_cast<char16_t>(buffer[0]);
}

int Win32LocaleFormat::CompareText(std::u16string_view a, std::u16string_view b) const {
  if (a.size() > INT_MAX || b.size() > INT_MAX) return OrdinalOrder(a, b);
  const int result = CompareStringW(LOCALE_USER_DEFAULT, 0, Chars(a), static_cast<int>(a.size()), Chars(b),
                                    static_cast<int>(b.size()));
  // A failed comparison (0) still has to order the texts somehow.
  if (result == 0) return OrdinalOrder(a, b);
  return result - CSTR_EQUAL;
}

}  // namespace win32
