#pragma once
// HTTP as the core sees it: one synchronous request per call, nothing shared between calls, so any
// thread may call it. The Win32 layer implements it over WinINet; tests script it.
#include <cstdint>
#include <string>
#include <vector>

#include "Utils/Callback.h"

namespace platform {

// Receives the answer body piece by piece; returns false to stop reading (the request then fails).
using HttpBodySink = util::TCallback<bool(const uint8_t* data, size_t size)>;

// Explicit time-outs in milliseconds for connecting, sending and receiving; 0 keeps the platform's.
// The platform's time-outs count per phase and per read, so a request may take several of them in
// all; totalMs, when not 0, bounds the whole request for its caller (answer body included).
struct HttpTimeouts {
  uint32_t connectMs = 0;
  uint32_t sendMs = 0;
  uint32_t receiveMs = 0;
  uint32_t totalMs = 0;
};

struct HttpRequestOptions {
  std::u16string verb = u"GET";
  std::u16string url;
  std::u16string headers;     // additional header lines ("Name: value\r\n..."), empty for none
  std::vector<uint8_t> body;  // request body, empty for none
  HttpTimeouts timeouts;
};

// The answer to a HEAD probe; all zero before the probe.
struct THttpHeadInfo {
  uint32_t StatusCode = 0;
  double LastModified = 0;  // days since 30 December 1899 (UTC), fraction = time of day; 0 when absent
  int64_t ContentLength = 0;  // 0 when absent
  bool Valid = false;
};

class IHttpClient {
 public:
  virtual ~IHttpClient() = default;
  // Sends one request and hands the whole answer body (error pages included) to sink, when given.
  // status receives the HTTP status as soon as it is known (0 before). True when the body was read
  // to its end; the status does not decide the result.
  virtual bool HttpRequest(const HttpRequestOptions& request, const HttpBodySink& sink, uint32_t& status) = 0;
  // Sends a HEAD request. False when it cannot be sent or the status is 400 or higher (StatusCode is
  // still set); otherwise fills the fields present and sets Valid.
  virtual bool HttpHeadInfo(const std::u16string& url, THttpHeadInfo& info, const HttpTimeouts& timeouts) = 0;
};

}  // namespace platform
