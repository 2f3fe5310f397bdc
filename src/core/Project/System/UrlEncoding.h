#pragma once
// Percent-encoding of text that goes into URLs and form bodies.
#include <string>
#include <string_view>

namespace project::utils {

// One URL path segment (RFC 3986): the unreserved characters A-Z a-z 0-9 - . _ ~ stay, every other
// UTF-8 byte of the text becomes %XX, so "/", "?", "#" and "%" can never change the URL's shape.
std::u16string PercentEncodePathSegment(std::u16string_view text);

// One value of an application/x-www-form-urlencoded body, given as bytes already in the body's
// code page: A-Z a-z 0-9 * - . _ stay, a space becomes "+", every other byte becomes %XX.
std::string FormUrlEncode(std::string_view bytes);

}  // namespace project::utils
