/*
 * Percent-encodes text for URLs and form bodies one byte at a time. PercentEncodePathSegment first
 * converts to UTF-8 and keeps only the unreserved set. FormUrlEncode works on the given bytes and
 * turns spaces into "+". Both use AppendPercent.
 */
#include "Project/System/UrlEncoding.h"

#include "Project/System/Utils.h"

namespace project::utils {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsAsciiAlnum(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

template <typename Out>
void AppendPercent(Out& out, unsigned char byte) {
  // High nibble first, in upper-case hex: byte 0xE9 becomes "%E9".
  out.push_back('%');
  out.push_back(kHexDigits[byte >> 4]);
  out.push_back(kHexDigits[byte & 0x0F]);
}

}  // namespace

std::u16string PercentEncodePathSegment(std::u16string_view text) {
  std::u16string out;
  // A non-ASCII character is escaped byte by byte, so "é" becomes "%C3%A9".
  for (const char c : ToUtf8(text)) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsAsciiAlnum(byte) || byte == '-' || byte == '.' || byte == '_' || byte == '~')
      out.push_back(byte);
    else
      AppendPercent(out, byte);
  }
  return out;
}

std::string FormUrlEncode(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Unlike a path segment, "*" stays here and "~" is escaped.
    if (IsAsciiAlnum(byte) || byte == '*' || byte == '-' || byte == '.' || byte == '_')
      out.push_back(c);
    else if (byte == ' ')
      out.push_back('+');
    else
      AppendPercent(out, byte);
  }
  return out;
}

}  // namespace project::utils
