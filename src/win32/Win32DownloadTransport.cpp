#include "Win32DownloadTransport.h"

#include <wininet.h>

#include <atomic>
#include <string>

#include "Project/System/Utils.h"
#include "Stub/ReadPace.h"
#include "UniqueHInternet.h"
#include "WideString.h"

namespace win32 {
namespace {

// Never from or into the cache, no cookies, no dialogs.
constexpr DWORD kOpenFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_COOKIES |
                             INTERNET_FLAG_NO_UI | INTERNET_FLAG_PRAGMA_NOCACHE;

// Microseconds from the performance counter, for timing reads.
class ReadClock {
 public:
  using Mark = LONGLONG;
  ReadClock() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    frequency_ = frequency.QuadPart > 0 ? frequency.QuadPart : 1;
  }
  Mark Now() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
  }
  uint64_t MicrosSince(Mark start) const {
    const LONGLONG ticks = Now() - start;
    return ticks <= 0 ? 0 : static_cast<uint64_t>(ticks / frequency_ * 1'000'000 + ticks % frequency_ * 1'000'000 / frequency_);
  }

 private:
  LONGLONG frequency_ = 1;
};

class Connection : public platform::IDownloadConnection {
 public:
  Connection(UniqueHInternet root, UniqueHInternet url) : root_(std::move(root)), url_(std::move(url)) {}
  ~Connection() override {
    // Closed by Abort already; closing a handle value twice could close someone else's new handle.
    if (aborted_.load()) static_cast<void>(url_.release());
  }
  // A query's answer counts only when the request was not closed meanwhile: a closed handle's value
  // may already belong to another request.
  uint32_t Status() const override {
    DWORD value = 0;
    return Query(HTTP_QUERY_STATUS_CODE, value) && !aborted_.load() ? value : 0;
  }
  bool ContentLength(uint32_t& length) const override {
    DWORD value = 0;
    if (!Query(HTTP_QUERY_CONTENT_LENGTH, value) || aborted_.load()) return false;
    length = value;
    return true;
  }
  bool ContentRange(std::string& value) const override {
    char text[256];
    DWORD size = sizeof(text) - 1;
    if (!HttpQueryInfoA(url_.get(), HTTP_QUERY_CONTENT_RANGE, text, &size, nullptr) || aborted_.load()) return false;
    value.assign(text, size);
    return true;
  }
  // A WinINet read waits until all it asked for has arrived, so the size of each read is paced to the
  // link (stub::ReadPace): large on a fast link, about what has arrived on a slow one, where asking
  // WinINet what is there costs one more call but keeps a pause prompt.
  bool Read(uint8_t* buffer, uint32_t size, uint32_t& read) override {
    read = 0;
    if (aborted_.load()) return false;
    const ReadClock::Mark start = clock_.Now();
    uint32_t request = pace_.DirectRequest(size);
    if (request == 0) {
      DWORD available = 0;
      if (!InternetQueryDataAvailable(url_.get(), &available, 0, 0)) return false;
      request = pace_.Request(available, size);
    }
    DWORD got = 0;
    const bool ok = InternetReadFile(url_.get(), buffer, request, &got) != FALSE;
    pace_.Record(request, got, clock_.MicrosSince(start));
    read = got;
    // What a read brought after Abort may come from another request that took the handle's value.
    return ok && !aborted_.load();
  }
  // Closing the request handle ends a read that blocks on another thread where WinINet allows it (Wine
  // 8 does not: there the paced reads keep the wait short); every later read fails at once.
  void Abort() override {
    if (!aborted_.exchange(true)) InternetCloseHandle(url_.get());
  }

 private:
  bool Query(DWORD query, DWORD& value) const {
    DWORD size = sizeof(value);
    return HttpQueryInfoW(url_.get(), query | HTTP_QUERY_FLAG_NUMBER, &value, &size, nullptr) != FALSE;
  }
  // Closed request first, then the session.
  UniqueHInternet root_;
  UniqueHInternet url_;
  std::atomic<bool> aborted_{false};
  stub::ReadPace pace_;  // used by the reading thread only
  ReadClock clock_;
};

}  // namespace

std::unique_ptr<platform::IDownloadConnection> Win32DownloadTransport::Open(const std::u16string& url, uint32_t from,
                                                                          const std::string& ifRange) {
  DeleteUrlCacheEntryW(W(url));
  UniqueHInternet root(InternetOpenW(nullptr, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!root) return nullptr;
  std::u16string header;
  if (from > 0) {
    header = u"Range: bytes=" + project::utils::ToDecimal(from) + u"-";
    // The date is plain ASCII text made by the core.
    if (!ifRange.empty()) header += u"\r\nIf-Range: " + std::u16string(ifRange.begin(), ifRange.end());
  }
  UniqueHInternet request(InternetOpenUrlW(root.get(), W(url), header.empty() ? nullptr : W(header),
                                           static_cast<DWORD>(header.size()), kOpenFlags, 0));
  if (!request) return nullptr;
  return std::make_unique<Connection>(std::move(root), std::move(request));
}

}  // namespace win32
