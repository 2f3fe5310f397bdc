#include "Utils/SID/ReplyParser.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Project/System/Utils.h"

namespace stub {
namespace {

using project::utils::FromUtf8;
using Value = rapidjson::Value;

// Iterative parsing: a deeply nested reply must not exhaust the UI thread's stack.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag;

bool ParseObject(std::string_view reply, rapidjson::Document& document) {
  document.Parse<kParseFlags>(reply.data(), reply.size());
  return !document.HasParseError() && document.IsObject();
}

const Value* Member(const Value& object, const char* name) {
  const auto it = object.FindMember(name);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

bool Succeeded(const Value& reply) {
  const Value* success = Member(reply, "success");
  if (!success) return false;
  if (success->IsInt64()) return success->GetInt64() != 0;
  return success->IsUint64();  // only integers above the signed range land here, none of them 0
}

// Every value of the service ends up in the full installer's command line, the download URL or an
// analytics hit; a NUL or line break there would cut or split them. Control characters are dropped.
std::u16string WithoutControlCharacters(std::u16string text) {
  std::erase_if(text, [](char16_t c) { return c < u' '; });
  return text;
}

// A scalar as text: strings without their control characters, numbers as written by the JSON
// writer, booleans as "true"/"false"; null, objects and arrays give an empty text.
std::u16string Text(const Value* value) {
  if (!value) return {};
  if (value->IsString())
    return WithoutControlCharacters(FromUtf8(std::string_view(value->GetString(), value->GetStringLength())));
  if (value->IsBool()) return value->GetBool() ? u"true" : u"false";
  if (value->IsNumber()) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value->Accept(writer);
    return FromUtf8(std::string_view(buffer.GetString(), buffer.GetSize()));
  }
  return {};
}

void AppendPart(std::u16string& source, const std::u16string& part) {
  if (!source.empty() && !part.empty()) source += u'-';
  source += part;
}

std::u16string MarkerSource(const Value& marker) {
  std::u16string source = Text(Member(marker, "src"));
  AppendPart(source, Text(Member(marker, "test")));
  const Value* all = Member(marker, "all");
  if (all && all->IsArray())
    for (const Value& item : all->GetArray())
      if (item.IsString()) AppendPart(source, Text(&item));
  return source;
}

}  // namespace

bool ParseCampaignReply(std::string_view reply, TCampaignData& data) {
  rapidjson::Document document;
  if (!ParseObject(reply, document) || !Succeeded(document)) return false;
  const Value* fields = Member(document, "data");
  if (!fields || !fields->IsObject()) return false;

  data.Clkid = Text(Member(*fields, "clkid"));
  data.ClientId = Text(Member(*fields, "clientId"));
  data.Auid = Text(Member(*fields, "auid"));
  data.Msclkid = Text(Member(*fields, "msclkid"));
  data.Gclid = Text(Member(*fields, "gclid"));
  data.DataUrlSubfolder = Text(Member(*fields, "urlsubfolder"));
  data.Browser = NormalizeBrowser(Text(Member(*fields, "browser")));
  const Value* marker = Member(*fields, "marker");
  if (marker && marker->IsObject()) data.Src = MarkerSource(*marker);
  data.CampaignClass = ClassifySource(data.Src);
  data.InstallerArgs = InstallerArgs(data);
  data.Loaded = true;
  return true;
}

std::optional<std::u16string> ParseUserDataReply(std::string_view reply) {
  rapidjson::Document document;
  if (!ParseObject(reply, document) || !Succeeded(document)) return std::nullopt;
  return Text(Member(document, "sid"));
}

}  // namespace stub
