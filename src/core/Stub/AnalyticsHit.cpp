/*
 * Builds the parts of an analytics event hit. ToEventText converts UTF-16 into the code page's
 * bytes, cut to kMaxEventTextBytes. MakeGAItem applies it to the tracking id, event name and
 * label. HitBody joins these fields with a client id and a category into a form-encoded body, and
 * AnalyticsCategory composes the category text.
 */
#include "Stub/AnalyticsHit.h"

#include <algorithm>

#include "Project/System/UrlEncoding.h"

namespace stub {
namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// Empty parts appear in the category as "null".
std::u16string_view OrNull(std::u16string_view text) { return text.empty() ? u"null" : text; }

}  // namespace

std::string ToEventText(platform::IAnsiCodePage& codePage, std::u16string_view text) {
  // A single-byte code page needs one cut; a multi-byte one may need to give up a few more characters.
  size_t length = std::min(text.size(), kMaxEventTextBytes);
  for (;;) {
    // A cut that would end on a high surrogate drops that surrogate too, so a pair is never split.
    if (length > 0 && length < text.size() && IsHighSurrogate(text[length - 1])) --length;
    std::string converted = codePage.FromUtf16(text.substr(0, length));
    if (converted.size() <= kMaxEventTextBytes) return converted;
    // Too many bytes: one more code unit is given up and the text is converted again.
    --length;
  }
}

TGAItem MakeGAItem(platform::IAnsiCodePage& codePage, std::u16string_view name, std::u16string_view trackingId,
                   std::u16string_view label, uint32_t value) {
  return {ToEventText(codePage, trackingId), ToEventText(codePage, name), ToEventText(codePage, label), value};
}

std::string HitBody(const TGAItem& item, std::string_view clientId, std::string_view category) {
  using project::utils::FormUrlEncode;
  // Each text field is form-encoded on its own, so "&" or "=" inside a value cannot split fields;
  // the event value is plain decimal.
  return "v=1&tid=" + FormUrlEncode(item.TrackingID) + "&cid=" + FormUrlEncode(clientId) +
         "&t=event&ec=" + FormUrlEncode(category) + "&ea=" + FormUrlEncode(item.EventName) +
         "&el=" + FormUrlEncode(item.EventLabel) + "&ev=" + std::to_string(item.EventValue);
}

std::u16string AnalyticsCategory(std::u16string_view productVersion, std::u16string_view campaign,
                                 std::u16string_view language, std::u16string_view buildType) {
  std::u16string lowerLanguage(language);
  // Only ASCII A..Z are lowered.
  for (char16_t& c : lowerLanguage)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  std::u16string category(productVersion);
  // "5.0", "", "EN", "beta" give "5.0-null-en-beta"; an empty buildType is not replaced.
  for (const std::u16string_view part : {OrNull(campaign), OrNull(lowerLanguage), buildType}) {
    category += u'-';
    category += part;
  }
  return category;
}

}  // namespace stub
