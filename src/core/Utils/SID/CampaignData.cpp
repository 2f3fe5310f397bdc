#include "Utils/SID/CampaignData.h"

#include "Project/System/Utils.h"

namespace stub {

TCampaignData CampaignData;

namespace {

using project::utils::SameTextAscii;

std::u16string AsciiLower(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return out;
}

bool Contains(std::u16string_view text, std::u16string_view part) { return text.find(part) != std::u16string_view::npos; }

bool IsAffiliate(std::u16string_view lower) {
  return Contains(lower, u"affiliate_") && !Contains(lower, u"affiliate_pid");
}

// The "src_..." word of a source up to the next "-", lower-cased; empty without "src_".
std::u16string SourceWord(std::u16string_view source) {
  const auto start = source.find(u"src_");
  if (start == std::u16string_view::npos) return {};
  const auto end = source.find(u'-', start);
  return AsciiLower(source.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
}

void AppendSwitch(std::u16string& out, std::u16string_view switchText, std::u16string_view value) {
  out += switchText;
  for (const char16_t c : value) {
    if (c < u' ') continue;  // a NUL would end the command line, a line break split it
    if (c == u'"') out += u'"';
    out += c;
  }
  out += u"\" ";
}

}  // namespace

std::u16string NormalizeBrowser(std::u16string_view browser) {
  if (SameTextAscii(browser, u"Chrome")) return u"Google Chrome";
  if (SameTextAscii(browser, u"Yandex Browser")) return u"Yandex";
  return std::u16string(browser);
}

std::u16string ClassifySource(std::u16string_view source) {
  const std::u16string word = SourceWord(source);
  if (!word.empty()) {
    if (Contains(word, u"speedtest")) return u"speed";
    if (Contains(word, u"velis")) return u"velis";
    if (Contains(word, u"adwords") || Contains(word, u"gdn") || Contains(word, u"rmrk")) return u"ppc";
    if (Contains(word, u"cnet")) return u"cnet";
    if (IsAffiliate(word)) return u"aff";
  } else if (!source.empty()) {
    // Older campaigns carry no "src_" word: the whole source is searched for shorter tags.
    const std::u16string lower = AsciiLower(source);
    if (Contains(lower, u"vls")) return u"velis";
    if (Contains(lower, u"ppc")) return u"ppc";
    if (IsAffiliate(lower)) return u"aff";
  }
  return u"default";
}

std::u16string InstallerArgs(const TCampaignData& data) {
  std::u16string out;
  AppendSwitch(out, u"/_sid:\"", data.Sid);
  const std::pair<std::u16string_view, const std::u16string*> optional[] = {
      {u"/_auid:\"", &data.Auid},       {u"/clkid:\"", &data.Clkid}, {u"/clientId:\"", &data.ClientId},
      {u"/msclkid:\"", &data.Msclkid}, {u"/gclid:\"", &data.Gclid}, {u"/defbrowser:\"", &data.Browser},
  };
  for (const auto& [switchText, value] : optional)
    if (!value->empty()) AppendSwitch(out, switchText, *value);
  return out;
}

}  // namespace stub
