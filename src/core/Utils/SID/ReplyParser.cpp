#include "Utils/SID/ReplyParser.h"

#include "Project/System/Utils.h"
#include "Utils/SID/ReplyFields.h"

namespace stub {
namespace {

using project::utils::FromUtf8;
using TKind = TReplyValue::TKind;
using enum TReplyMember;

// Every value of the service ends up in the full installer's command line, the download URL or an
// analytics hit; a NUL or line break there would cut or split them. Control characters are dropped.
std::u16string WithoutControlCharacters(std::u16string text) {
  std::erase_if(text, [](char16_t c) { return c < u' '; });
  return text;
}

// A scalar as text: strings without their control characters, numbers as the reply wrote them,
// booleans as "true"/"false"; a missing member, null, objects and arrays give an empty text.
std::u16string Text(const TReplyValue& value) {
  switch (value.Kind) {
    case TKind::String:
      return WithoutControlCharacters(FromUtf8(value.Text));
    case TKind::Boolean:
    case TKind::Integer:
    case TKind::Number:
      return FromUtf8(value.Text);
    default:
      return {};
  }
}

void AppendPart(std::u16string& source, const std::u16string& part) {
  if (!source.empty() && !part.empty()) source += u'-';
  source += part;
}

std::u16string MarkerSource(const TReplyFields& fields) {
  std::u16string source = Text(fields[Src]);
  AppendPart(source, Text(fields[Test]));
  for (const std::string& item : fields.AllStrings) AppendPart(source, WithoutControlCharacters(FromUtf8(item)));
  return source;
}

}  // namespace

bool ParseCampaignReply(std::string_view reply, TCampaignData& data) {
  const std::optional<TReplyFields> fields = ReadReplyFields(reply);
  if (!fields || !(*fields)[Success].IsNonZeroInteger() || (*fields)[Data].Kind != TKind::Object) return false;

  data.Clkid = Text((*fields)[Clkid]);
  data.ClientId = Text((*fields)[ClientId]);
  data.Auid = Text((*fields)[Auid]);
  data.Msclkid = Text((*fields)[Msclkid]);
  data.Gclid = Text((*fields)[Gclid]);
  data.DataUrlSubfolder = Text((*fields)[UrlSubfolder]);
  data.Browser = NormalizeBrowser(Text((*fields)[Browser]));
  if ((*fields)[Marker].Kind == TKind::Object) data.Src = MarkerSource(*fields);
  data.CampaignClass = ClassifySource(data.Src);
  data.InstallerArgs = InstallerArgs(data);
  data.Loaded = true;
  return true;
}

std::optional<std::u16string> ParseUserDataReply(std::string_view reply) {
  const std::optional<TReplyFields> fields = ReadReplyFields(reply);
  if (!fields || !(*fields)[Success].IsNonZeroInteger()) return std::nullopt;
  return Text((*fields)[Sid]);
}

}  // namespace stub
