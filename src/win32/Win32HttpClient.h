#pragma once
// Brantwell.System.Win.Internet: a small synchronous HTTP client over WinINet. Every call opens and
// closes its own session, connection and request, so any thread may use it.
#include <windows.h>

#include <cstdint>
#include <string>

#include "Platform/HttpClient.h"

namespace win32 {

struct UrlParts {
  std::u16string host;
  std::u16string path;  // from the path's first character to the end: the query stays attached
  uint16_t port = 80;   // the URL's own port, else the scheme's default
  bool secure = false;  // https
};

// Canonicalizes (browser mode) and cracks a URL. False when it cannot be canonicalized or cracked;
// a part the URL lacks stays empty.
bool SplitUrl(const std::u16string& url, UrlParts& parts);
bool SplitUrl(const std::u16string& url, std::u16string& host, std::u16string& path);

// Date-time as days since 30 December 1899, the fraction being the time of day. False for an invalid
// SYSTEMTIME.
bool SystemTimeToDateTime(const SYSTEMTIME& time, double& dateTime);

class Win32HttpClient : public platform::IHttpClient {
 public:
  bool HttpRequest(const platform::HttpRequestOptions& request, const platform::HttpBodySink& sink,
                   uint32_t& status) override;
  bool HttpHeadInfo(const std::u16string& url, platform::THttpHeadInfo& info,
                    const platform::HttpTimeouts& timeouts) override;
};

}  // namespace win32
