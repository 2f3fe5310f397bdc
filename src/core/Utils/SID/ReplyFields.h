#pragma once
// The members of the vendor's JSON replies that the stub reads, collected in one pass over the
// reply (RapidJSON's reader, iterative, no document tree). Of several members of one name in an
// object the first counts, as a lookup by name in a parsed object would find it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stub {

// One member's value: its JSON kind and, for scalars, its text. Numbers keep the text the reply
// wrote them in (no trip through a binary double, which would round long digit strings); only an
// integer written "-0" reads "0".
struct TReplyValue {
  enum class TKind : uint8_t { Missing, Null, Boolean, Integer, Number, String, Object, Array };
  TKind Kind = TKind::Missing;
  std::string Text;  // UTF-8; "true" or "false" for booleans; empty for null, objects and arrays

  // A JSON integer (within 64 bits, signed or unsigned) other than 0.
  bool IsNonZeroInteger() const { return Kind == TKind::Integer && Text != "0"; }
};

// The members read: the reply's own, those of its "data" object and of "data"."marker".
enum class TReplyMember : uint8_t {
  Success, Sid, Data,                                                  // the reply
  Clkid, ClientId, Browser, Auid, Msclkid, Gclid, UrlSubfolder, Marker,  // "data"
  Src, Test, All,                                                      // "data"."marker"
  Count
};

struct TReplyFields {
  TReplyValue Members[static_cast<size_t>(TReplyMember::Count)];
  std::vector<std::string> AllStrings;  // the string items of "data"."marker"."all", in order

  const TReplyValue& operator[](TReplyMember member) const { return Members[static_cast<size_t>(member)]; }
};

// The fields of a reply that is well-formed JSON whose top level is an object; nothing otherwise.
std::optional<TReplyFields> ReadReplyFields(std::string_view reply);

}  // namespace stub
