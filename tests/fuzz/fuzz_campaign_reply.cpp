// Arbitrary SID-service replies through the campaign-reply reading and the installer arguments.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Brantwell/Project/CmdLineParams.h"
#include "Utils/SID/ReplyParser.h"

namespace {

// The only switches the attribution may hand to the full installer.
bool IsAttributionSwitch(const std::u16string& argument) {
  for (const std::u16string_view name : {u"/_sid:", u"/_auid:", u"/clkid:", u"/clientId:", u"/msclkid:", u"/gclid:",
                                         u"/defbrowser:"})
    if (argument.compare(0, name.size(), name) == 0) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  stub::TCampaignData campaign;
  campaign.Sid = u"AB12cd34EF";
  const bool loaded = stub::ParseCampaignReply(reply, campaign);
  if (loaded != campaign.Loaded) std::abort();
  if (!loaded) {
    if (!campaign.InstallerArgs.empty() || !campaign.Src.empty()) std::abort();
    return 0;
  }
  if (campaign.CampaignClass != stub::ClassifySource(campaign.Src)) std::abort();
  // Whatever the values hold, the full installer sees exactly the switches that were built: none
  // added, none split, the SID intact. (A NUL would end the command line early; it is not a switch.)
  const auto arguments = brantwell::project::SplitCommandLine(u"setup.exe " + campaign.InstallerArgs);
  if (arguments.size() < 2 || arguments.size() > 8) std::abort();
  for (size_t i = 1; i < arguments.size(); ++i)
    if (!IsAttributionSwitch(arguments[i])) std::abort();
  std::u16string sid;
  if (!brantwell::project::ParseStringParam(arguments, u"_sid", sid) || sid != u"AB12cd34EF") std::abort();
  (void)stub::ParseUserDataReply(reply);
  return 0;
}
