#include "Utils/SID/ReplyFields.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/reader.h>

namespace stub {
namespace {

using TKind = TReplyValue::TKind;

// The containers whose members are read; every other one is only walked through.
enum class TContainer : uint8_t { Reply, Data, Marker, All, Other };

struct TMemberName {
  TContainer Container;
  std::string_view Name;
  TReplyMember Member;
};

constexpr TMemberName kMemberNames[] = {
    {TContainer::Reply, "success", TReplyMember::Success},
    {TContainer::Reply, "sid", TReplyMember::Sid},
    {TContainer::Reply, "data", TReplyMember::Data},
    {TContainer::Data, "clkid", TReplyMember::Clkid},
    {TContainer::Data, "clientId", TReplyMember::ClientId},
    {TContainer::Data, "browser", TReplyMember::Browser},
    {TContainer::Data, "auid", TReplyMember::Auid},
    {TContainer::Data, "msclkid", TReplyMember::Msclkid},
    {TContainer::Data, "gclid", TReplyMember::Gclid},
    {TContainer::Data, "urlsubfolder", TReplyMember::UrlSubfolder},
    {TContainer::Data, "marker", TReplyMember::Marker},
    {TContainer::Marker, "src", TReplyMember::Src},
    {TContainer::Marker, "test", TReplyMember::Test},
    {TContainer::Marker, "all", TReplyMember::All},
};

// The container a member's value opens when it is read further: "data" and "marker" as objects,
// "all" as an array.
TContainer ContainerOf(TReplyMember member, TKind kind) {
  if (kind == TKind::Object && member == TReplyMember::Data) return TContainer::Data;
  if (kind == TKind::Object && member == TReplyMember::Marker) return TContainer::Marker;
  if (kind == TKind::Array && member == TReplyMember::All) return TContainer::All;
  return TContainer::Other;
}

// A JSON number is an integer when it has neither fraction nor exponent and fits 64 bits (signed
// when negative, unsigned otherwise); RapidJSON reads every other number as a double.
TKind NumberKind(std::string_view text) {
  if (text.find_first_of(".eE") != std::string_view::npos) return TKind::Number;
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  const std::string_view limit = negative ? "9223372036854775808" : "18446744073709551615";
  // JSON integers have no leading zeros, so a longer digit string is a larger number.
  if (digits.size() != limit.size()) return digits.size() < limit.size() ? TKind::Integer : TKind::Number;
  return digits <= limit ? TKind::Integer : TKind::Number;
}

// Reader events into TReplyFields. The reader parses numbers as text (kParseNumbersAsStringsFlag)
// but still rejects the ones too large for a double, as it would when converting them.
class TReplyHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TReplyHandler> {
 public:
  explicit TReplyHandler(TReplyFields& fields) : fields_(fields) {}

  bool IsObjectReply() const { return rootKind_ == TKind::Object; }

  bool Null() { return Scalar(TKind::Null, {}); }
  bool Bool(bool value) { return Scalar(TKind::Boolean, value ? "true" : "false"); }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    const std::string_view number(text, length);
    const TKind kind = NumberKind(number);
    return Scalar(kind, kind == TKind::Integer && number == "-0" ? "0" : number);
  }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    return Scalar(TKind::String, std::string_view(text, length));
  }
  bool StartObject() { return Open(TKind::Object); }
  bool EndObject(rapidjson::SizeType) { return Close(); }
  bool StartArray() { return Open(TKind::Array); }
  bool EndArray(rapidjson::SizeType) { return Close(); }

  // The next value belongs to this member when the current object is read and no earlier member
  // had the name.
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    target_ = nullptr;
    const TContainer container = Current();
    const std::string_view name(text, length);
    for (const TMemberName& known : kMemberNames) {
      if (known.Container != container || known.Name != name) continue;
      TReplyValue& value = fields_.Members[static_cast<size_t>(known.Member)];
      if (value.Kind == TKind::Missing) {
        target_ = &value;
        targetMember_ = known.Member;
      }
      break;
    }
    return true;
  }

 private:
  static constexpr size_t kReadDepth = 4;  // the reply, "data", "marker" and "all"

  // The container the reader is in, when it is one whose members (or items) are read.
  TContainer Current() const { return depth_ != 0 && known_ == depth_ ? path_[known_ - 1] : TContainer::Other; }

  bool Scalar(TKind kind, std::string_view text) {
    if (depth_ == 0) rootKind_ = kind;
    if (Current() == TContainer::All) {
      if (kind == TKind::String) fields_.AllStrings.emplace_back(text);
    } else if (target_ != nullptr) {
      target_->Kind = kind;
      target_->Text = text;
    }
    target_ = nullptr;
    return true;
  }

  bool Open(TKind kind) {
    TContainer opened = TContainer::Other;
    if (depth_ == 0) {
      rootKind_ = kind;
      if (kind == TKind::Object) opened = TContainer::Reply;
    } else if (target_ != nullptr) {
      target_->Kind = kind;
      opened = ContainerOf(targetMember_, kind);
    }
    target_ = nullptr;
    if (opened != TContainer::Other && known_ == depth_ && known_ < kReadDepth) path_[known_++] = opened;
    ++depth_;
    return true;
  }

  bool Close() {
    if (known_ == depth_) --known_;
    --depth_;
    target_ = nullptr;
    return true;
  }

  TReplyFields& fields_;
  TKind rootKind_ = TKind::Missing;
  size_t depth_ = 0;  // containers open
  size_t known_ = 0;  // of them, the outermost ones that are read
  TContainer path_[kReadDepth] = {};
  TReplyValue* target_ = nullptr;
  TReplyMember targetMember_ = TReplyMember::Count;
};

// Iterative parsing: a deeply nested reply must not exhaust the UI thread's stack.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;

}  // namespace

std::optional<TReplyFields> ReadReplyFields(std::string_view reply) {
  TReplyFields fields;
  TReplyHandler handler(fields);
  rapidjson::MemoryStream bytes(reply.data(), reply.size());
  rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(bytes);
  rapidjson::Reader reader;
  if (reader.Parse<kParseFlags>(input, handler).IsError() || !handler.IsObjectReply()) return std::nullopt;
  return fields;
}

}  // namespace stub
