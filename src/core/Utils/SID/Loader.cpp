#include "Utils/SID/Loader.h"

#include "Project/System/UrlEncoding.h"
#include "Project/System/Utils.h"
#include "Stub/uGlobals.h"

namespace stub {
namespace {

using project::utils::SameTextAscii;

constexpr std::u16string_view kUserDataPath = u"/tools/userdata?product=";
constexpr std::u16string_view kCampaignDataPath = u"/sid/get/";
constexpr std::u16string_view kSidMarker = u"_sid";
constexpr size_t kSidLength = 10;

// The whole reply body, or nothing when the request failed, the body was empty or too large.
std::optional<std::string> Fetch(platform::IHttpClient& http, const TAttributionDeadline& deadline,
                                 const std::u16string& url) {
  const auto timeouts = deadline.NextTimeouts();
  if (!timeouts) return std::nullopt;
  platform::HttpRequestOptions request;
  request.url = url;
  request.timeouts = *timeouts;
  std::string body;
  const auto sink = [&body](const uint8_t* data, size_t size) {
    if (body.size() + size > kMaxAttributionReplyBytes) return false;
    body.append(reinterpret_cast<const char*>(data), size);
    return true;
  };
  uint32_t status = 0;
  if (!http.HttpRequest(request, sink, status) || body.empty()) return std::nullopt;
  return body;
}

std::u16string_view BaseNameWithoutExtension(std::u16string_view path) {
  const auto slash = path.find_last_of(u"\\/:");
  if (slash != std::u16string_view::npos) path.remove_prefix(slash + 1);
  const auto dot = path.rfind(u'.');
  return dot == std::u16string_view::npos ? path : path.substr(0, dot);
}

bool IsMarkerAt(std::u16string_view name, size_t at) {
  return SameTextAscii(name.substr(at, kSidMarker.size()), kSidMarker);
}

uint8_t BuildTypeCodeOf(std::u16string_view buildType) {
  if (SameTextAscii(buildType, u"ppc")) return 0;
  if (SameTextAscii(buildType, u"velis")) return 1;
  if (SameTextAscii(buildType, u"aff")) return 2;
  if (SameTextAscii(buildType, u"speed")) return 4;
  if (SameTextAscii(buildType, u"cnet")) return 5;
  return 3;
}

}  // namespace

TAttributionDeadline::TAttributionDeadline(platform::ISystemEnvironment& env) : env_(env), start_(env.TickCount()) {}

std::optional<platform::HttpTimeouts> TAttributionDeadline::NextTimeouts() const {
  const uint32_t elapsed = Globals::GetTickCountDiff(start_, env_.TickCount());
  if (elapsed >= kAttributionBudgetMs) return std::nullopt;
  const uint32_t left = kAttributionBudgetMs - elapsed;
  return platform::HttpTimeouts{left, left, left, left};
}

std::u16string UserDataUrl() {
  return Globals::WebServiceBase() + std::u16string(kUserDataPath) + std::u16string(DEF_PRODUCT_NAME_FOR_URLS);
}

std::u16string CampaignDataUrl(std::u16string_view sid) {
  return Globals::WebServiceBase() + std::u16string(kCampaignDataPath) + project::utils::PercentEncodePathSegment(sid);
}

bool SIDLoader::LoadBySID(platform::IHttpClient& http, const TAttributionDeadline& deadline,
                          const std::u16string& sid) {
  if (sid.empty()) return false;
  const auto reply = Fetch(http, deadline, CampaignDataUrl(sid));
  if (!reply) return false;
  CampaignData.Sid = sid;
  CampaignData.Loaded = ParseCampaignReply(*reply, CampaignData);
  if (!CampaignData.Loaded) CampaignData.Sid.clear();
  return CampaignData.Loaded;
}

bool SIDLoader::LoadByIP(platform::IHttpClient& http, const TAttributionDeadline& deadline) {
  const auto reply = Fetch(http, deadline, UserDataUrl());
  if (!reply) return false;
  const auto sid = ParseUserDataReply(*reply);
  return sid && LoadBySID(http, deadline, *sid);
}

std::u16string SidFromFileName(std::u16string_view modulePath) {
  const std::u16string_view name = BaseNameWithoutExtension(modulePath);
  for (size_t at = 0; at + kSidMarker.size() <= name.size(); ++at) {
    if (!IsMarkerAt(name, at)) continue;
    const auto sid = name.substr(at + kSidMarker.size());
    return sid.size() == kSidLength ? std::u16string(sid) : std::u16string();
  }
  return {};
}

void LoadAttribution(platform::IHttpClient& http, platform::ISystemEnvironment& env) {
  CampaignData = {};
  CmdCampaing.clear();
  const TAttributionDeadline deadline(env);
  const std::u16string sid = SidFromFileName(env.ModuleFileName());
  bool loaded = !sid.empty() && SIDLoader::LoadBySID(http, deadline, sid);
  if (!loaded) loaded = SIDLoader::LoadByIP(http, deadline);
  if (loaded) {
    CmdCampaing = CampaignData.Src;
    AnalyticsClientId = CampaignData.ClientId;
  }
  BuildTypeCode = BuildTypeCodeOf(CampaignData.CampaignClass);
  BuildType = BuildTypeCode == 3 ? std::u16string(u"default") : CampaignData.CampaignClass;
  if (CampaignData.Loaded && !CampaignData.DataUrlSubfolder.empty())
    UrlSubfolder = SameTextAscii(CampaignData.DataUrlSubfolder, u"none") ? std::u16string() : CampaignData.DataUrlSubfolder;
}

}  // namespace stub
