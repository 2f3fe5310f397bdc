/*
 * Performs synchronous HTTP over WinINet. SplitUrl canonicalizes a URL and cracks it into host,
 * path, port and scheme. OpenRequest opens a fresh session, connection and request with the
 * caller's time-outs. Transfer sends the verb, headers and body, records the status and streams
 * the body to the sink in 1 KiB pieces. HttpRequest runs Transfer directly or under a total
 * time-out. HttpHeadInfo sends HEAD and reads the status, Last-Modified and Content-Length.
 * Handles close when their OpenedRequest leaves scope.
 */
#include "Win32HttpClient.h"

#include <wininet.h>

#include <vector>

#include "BoundedHttpRequest.h"
#include "UniqueHInternet.h"
#include "WideString.h"

namespace win32 {

namespace {

// Browsers' limit on a URL, in characters with the terminator.
constexpr DWORD kMaxUrlLength = 2084;
// Bytes asked of each InternetReadFile call, and the size of Transfer's stack buffer.
constexpr DWORD kReadPiece = 1024;
// Never served from or written to the cache, no cookies, no dialogs.
constexpr DWORD kRequestFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_COOKIES |
                                INTERNET_FLAG_NO_UI | INTERNET_FLAG_PRAGMA_NOCACHE;
// FILETIME ticks (100 ns since 1601-01-01) per day, and the days from 1601-01-01 to 1899-12-30.
constexpr double kTicksPerDay = 864000000000.0;
constexpr double kDaysFrom1601To1899 = 109205.0;

void SetTimeout(HINTERNET handle, DWORD option, uint32_t ms) {
  // Zero leaves WinINet's own time-out for that phase in place.
  if (ms == 0) return;
  DWORD value = ms;
  InternetSetOptionW(handle, option, &value, sizeof(value));
}

// Wine honours the receive time-out only on the connection and request handles, not the session.
void ApplyTimeouts(HINTERNET handle, const platform::HttpTimeouts& timeouts) {
  SetTimeout(handle, INTERNET_OPTION_CONNECT_TIMEOUT, timeouts.connectMs);
  SetTimeout(handle, INTERNET_OPTION_SEND_TIMEOUT, timeouts.sendMs);
  SetTimeout(handle, INTERNET_OPTION_RECEIVE_TIMEOUT, timeouts.receiveMs);
}

// The three handles of one request; members close in reverse order: request, connection, session.
struct OpenedRequest {
  UniqueHInternet session;
  UniqueHInternet connection;
  UniqueHInternet request;
};

bool OpenRequest(const std::u16string& verb, const UrlParts& url, const platform::HttpTimeouts& timeouts,
                 OpenedRequest& opened) {
  opened.session.reset(InternetOpenW(nullptr, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!opened.session) return false;
  opened.connection.reset(InternetConnectW(opened.session.get(), W(url.host), url.port, nullptr, nullptr,
                                           INTERNET_SERVICE_HTTP, 0, 0));
  if (!opened.connection) return false;
  // Time-outs go on the connection here and on the request below; the session gets none (see
  // ApplyTimeouts).
  ApplyTimeouts(opened.connection.get(), timeouts);
  // https adds INTERNET_FLAG_SECURE, so the request runs over TLS on the chosen port.
  const DWORD flags = kRequestFlags | (url.secure ? INTERNET_FLAG_SECURE : 0);
  opened.request.reset(
      HttpOpenRequestW(opened.connection.get(), W(verb), W(url.path), nullptr, nullptr, nullptr, flags, 0));
  if (!opened.request) return false;
  ApplyTimeouts(opened.request.get(), timeouts);
  return true;
}

bool QueryNumber(HINTERNET request, DWORD query, DWORD& value) {
  DWORD size = sizeof(value);
  return HttpQueryInfoW(request, query | HTTP_QUERY_FLAG_NUMBER, &value, &size, nullptr) != FALSE;
}

// Declared ahead so that HttpRequest can pass it on; it is defined after HttpRequest.
bool Transfer(const platform::HttpRequestOptions& request, const platform::HttpBodySink& sink, uint32_t& status);

}  // namespace

bool SplitUrl(const std::u16string& url, UrlParts& parts) {
  parts = UrlParts();
  // A canonical URL longer than kMaxUrlLength characters makes canonicalization fail, and SplitUrl
  // then returns false.
  std::vector<wchar_t> canonical(kMaxUrlLength);
  DWORD length = kMaxUrlLength;
  if (!InternetCanonicalizeUrlW(W(url), canonical.data(), &length, ICU_BROWSER_MODE)) return false;
  const wchar_t* const text = canonical.data();

  // Null pointers with non-zero lengths make WinINet point into the canonical text.
  URL_COMPONENTSW components{};
  components.dwStructSize = sizeof(components);
  // Non-zero lengths ask for each component; the numbers are bounds, and the pointers come back
  // pointing into text.
  components.dwSchemeLength = 32;
  components.dwHostNameLength = 256;
  components.dwUserNameLength = 128;
  components.dwPasswordLength = 128;
  components.dwUrlPathLength = 2048;
  components.dwExtraInfoLength = 2048;
  // The length 0 tells InternetCrackUrlW that text is null-terminated.
  if (!InternetCrackUrlW(text, 0, 0, &components)) return false;

  // The host is copied by its length, because its pointer is into the canonical text. The path is
  // copied up to the terminator, so the extra info (query) stays attached.
  if (components.lpszHostName) parts.host = U16(components.lpszHostName, components.dwHostNameLength);
  if (components.lpszUrlPath) parts.path = U16(components.lpszUrlPath);
  // Other schemes keep the plain-HTTP default they always had.
  if (components.nScheme == INTERNET_SCHEME_HTTPS) {
    parts.secure = true;
    parts.port = components.nPort ? components.nPort : INTERNET_DEFAULT_HTTPS_PORT;
  } else if (components.nScheme == INTERNET_SCHEME_HTTP) {
    parts.port = components.nPort ? components.nPort : INTERNET_DEFAULT_HTTP_PORT;
  }
  return true;
}

// Drops the port and scheme. On failure, host and path come back empty, because SplitUrl resets
// parts first.
bool SplitUrl(const std::u16string& url, std::u16string& host, std::u16string& path) {
  UrlParts parts;
  const bool ok = SplitUrl(url, parts);
  host = std::move(parts.host);
  path = std::move(parts.path);
  return ok;
}

bool SystemTimeToDateTime(const SYSTEMTIME& time, double& dateTime) {
  FILETIME fileTime;
  if (!SystemTimeToFileTime(&time, &fileTime)) return false;
  const uint64_t ticks = (static_cast<uint64_t>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
  // The same conversion as FileTimeToDateTime: noon on 31 December 1899 gives 1.5.
  dateTime = static_cast<double>(ticks) / kTicksPerDay - kDaysFrom1601To1899;
  return true;
}

bool Win32HttpClient::HttpRequest(const platform::HttpRequestOptions& request, const platform::HttpBodySink& sink,
                                  uint32_t& status) {
  // A non-zero total limit hands Transfer to RunHttpTransferWithin. This is on top of WinINet's
  // per-phase connect, send and receive time-outs.
  if (request.timeouts.totalMs != 0)
    return RunHttpTransferWithin(request.timeouts.totalMs, Transfer, request, sink, status);
  return Transfer(request, sink, status);
}

namespace {

bool Transfer(const platform::HttpRequestOptions& request, const platform::HttpBodySink& sink, uint32_t& status) {
  // Status stays 0 unless the server's status code was read. It keeps that code even when a later
  // step fails.
  status = 0;
  // Removes any cached copy of the URL before the request, in addition to the no-cache flags.
  DeleteUrlCacheEntryW(W(request.url));
  UrlParts url;
  // A URL with no host or no path cannot form a request, so it fails here.
  if (!SplitUrl(request.url, url) || url.host.empty() || url.path.empty()) return false;

  OpenedRequest opened;
  if (!OpenRequest(request.verb, url, request.timeouts, opened)) return false;
  // HttpSendRequestW takes a non-const pointer, and an empty body is sent as null.
  auto* const body = request.body.empty() ? nullptr : const_cast<uint8_t*>(request.body.data());
  if (!HttpSendRequestW(opened.request.get(), request.headers.empty() ? nullptr : W(request.headers),
                        static_cast<DWORD>(request.headers.size()), body, static_cast<DWORD>(request.body.size())))
    return false;

  DWORD code = 0;
  // An unreadable status leaves status at 0, but the body is still read.
  if (QueryNumber(opened.request.get(), HTTP_QUERY_STATUS_CODE, code)) status = code;

  uint8_t buffer[kReadPiece];
  for (;;) {
    DWORD read = 0;
    if (!InternetReadFile(opened.request.get(), buffer, sizeof(buffer), &read)) return false;
    // A successful read of zero bytes marks the end of the body.
    if (read == 0) return true;
    // A sink that returns false stops the transfer. The last error is set to WinINet's cancelled
    // code, distinct from a network error.
    if (sink && !sink(buffer, read)) {
      SetLastError(ERROR_INTERNET_OPERATION_CANCELLED);
      return false;
    }
  }
}

}  // namespace

bool Win32HttpClient::HttpHeadInfo(const std::u16string& url, platform::THttpHeadInfo& info,
                                   const platform::HttpTimeouts& timeouts) {
  // Reset first, so every failure returns a fresh info with Valid false. StatusCode is filled in
  // only once it has been read.
  info = platform::THttpHeadInfo();
  DeleteUrlCacheEntryW(W(url));
  UrlParts parts;
  if (!SplitUrl(url, parts)) return false;

  OpenedRequest opened;
  if (!OpenRequest(u"HEAD", parts, timeouts, opened)) return false;
  if (!HttpSendRequestW(opened.request.get(), nullptr, 0, nullptr, 0)) return false;

  DWORD code = 0;
  if (!QueryNumber(opened.request.get(), HTTP_QUERY_STATUS_CODE, code)) return false;
  info.StatusCode = code;
  // A status of 400 or above fails the call, but StatusCode keeps the code.
  if (code >= 400) return false;

  SYSTEMTIME modified{};
  DWORD size = sizeof(modified);
  // Last-Modified is optional. When it is missing, or is not a valid time, LastModified keeps its
  // reset value.
  if (HttpQueryInfoW(opened.request.get(), HTTP_QUERY_LAST_MODIFIED | HTTP_QUERY_FLAG_SYSTEMTIME, &modified, &size,
                     nullptr))
    SystemTimeToDateTime(modified, info.LastModified);
  DWORD length = 0;
  // Content-Length is optional too, and is left at its reset value when absent.
  if (QueryNumber(opened.request.get(), HTTP_QUERY_CONTENT_LENGTH, length)) info.ContentLength = length;
  info.Valid = true;
  return true;
}

}  // namespace win32
