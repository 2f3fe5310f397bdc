#pragma once
// Where the stub's vendor URLs point: the build's hosts, optionally overridden per machine for
// development through HKEY_LOCAL_MACHINE\SOFTWARE\Lumivane\Gearwise\StubDev (REG_SZ values
// WebServiceBase, DownloadBase, AnalyticsBase, each a base URL such as http://127.0.0.1:8123).
#include <string>
#include <string_view>

#include "Platform/Registry.h"

namespace stub {

// The vendor hosts, fixed by the build.
struct HostConfig {
  std::u16string webHost;        // web service, licence and privacy pages
  std::u16string downloadHost;   // the full installer
  std::u16string analyticsHost;  // the analytics collector
};

// The start of every URL built for each host: "scheme://authority", never with a trailing "/".
struct UrlBases {
  std::u16string web;
  std::u16string download;
  std::u16string analytics;
};

// "http://" + host, or the override base when one is given (its trailing "/" dropped, so that a
// path appended to it never gives "//").
std::u16string UrlBase(std::u16string_view host, std::u16string_view overrideBase);

// The bases of the three hosts with the StubDev overrides of the registry applied; absent, empty or
// unreadable values change nothing.
UrlBases ResolveUrlBases(const HostConfig& hosts, platform::IRegistry& registry);

}  // namespace stub
