#include "Stub/HostConfig.h"

#include "Project/RegistryText.h"
#include "Stub/uConsts.h"

namespace stub {

std::u16string UrlBase(std::u16string_view host, std::u16string_view overrideBase) {
  while (!overrideBase.empty() && overrideBase.back() == u'/') overrideBase.remove_suffix(1);
  if (!overrideBase.empty()) return std::u16string(overrideBase);
  return u"http://" + std::u16string(host);
}

namespace {

std::u16string ReadOverride(platform::IRegistry& registry, std::u16string_view name) {
  return project::ReadRegistryText(registry, platform::RegistryRoot::LocalMachine, std::u16string(STUB_DEV_KEY),
                                   std::u16string(name))
      .value_or(std::u16string());
}

}  // namespace

UrlBases ResolveUrlBases(const HostConfig& hosts, platform::IRegistry& registry) {
  UrlBases bases;
  bases.web = UrlBase(hosts.webHost, ReadOverride(registry, STUB_DEV_WEB_SERVICE_BASE));
  bases.download = UrlBase(hosts.downloadHost, ReadOverride(registry, STUB_DEV_DOWNLOAD_BASE));
  bases.analytics = UrlBase(hosts.analyticsHost, ReadOverride(registry, STUB_DEV_ANALYTICS_BASE));
  return bases;
}

}  // namespace stub
