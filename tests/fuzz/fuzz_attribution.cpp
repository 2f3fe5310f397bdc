// Arbitrary replies of both vendor services through the whole attribution step: the input is the
// user-data reply and the campaign reply, split at the first NUL byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Stub/uGlobals.h"
#include "Utils/SID/Loader.h"
#include "fakes/FakeRegistry.h"
#include "fakes/ScriptedEnvironment.h"
#include "fakes/ScriptedHttp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const auto split = input.find('\0');
  const std::string userData = input.substr(0, split);
  const std::string campaign = split == std::string::npos ? std::string() : input.substr(split + 1);

  fakes::ScriptedEnvironment env;
  env.moduleFileName = u"C:\\Downloads\\gearwise_setup.exe";
  fakes::FakeRegistry registry;
  fakes::ScriptedHttp http;
  // Every SID the user-data reply may name gets the campaign reply.
  http.handler = [&](const platform::HttpRequestOptions& request) {
    if (request.url.find(u"/tools/userdata") != std::u16string::npos) return fakes::ScriptedReply{true, 200, userData};
    if (request.url.find(u"/sid/get/") == std::u16string::npos) std::abort();
    // The SID is one percent-encoded path segment: nothing may follow it.
    const auto segment = request.url.substr(request.url.find(u"/sid/get/") + 9);
    if (segment.find_first_of(u"/?#") != std::u16string::npos || segment.empty()) std::abort();
    return fakes::ScriptedReply{true, 200, campaign};
  };
  if (!stub::Globals::Init(env, registry, {u"www.example", u"dl.example", u"ga.example"}, http)) std::abort();

  static const std::u16string kClasses[] = {u"ppc", u"velis", u"aff", u"default", u"speed", u"cnet"};
  if (stub::BuildTypeCode > 5 || stub::BuildType != kClasses[stub::BuildTypeCode]) std::abort();
  if (!stub::CampaignData.Loaded) {
    if (!stub::CmdCampaing.empty() || !stub::AnalyticsClientId.empty() || !stub::UrlSubfolder.empty() ||
        !stub::CampaignData.Sid.empty())
      std::abort();
  } else {
    if (stub::CampaignData.Sid.empty() || stub::CmdCampaing != stub::CampaignData.Src) std::abort();
    if (stub::CampaignData.InstallerArgs.rfind(u"/_sid:\"", 0) != 0 || stub::CampaignData.InstallerArgs.back() != u' ')
      std::abort();
  }
  if (http.Requests().size() > 2) std::abort();
  return 0;
}
