#include "Win32DownloadTransport.h"

#include <wininet.h>

#include <atomic>
#include <string>

#include "Project/System/Utils.h"
#include "UniqueHInternet.h"
#include "WideString.h"

namespace win32 {
namespace {

// Never from or into the cache, no cookies, no dialogs.
constexpr DWORD kOpenFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_COOKIES |
                             INTERNET_FLAG_NO_UI | INTERNET_FLAG_PRAGMA_NOCACHE;

class Connection : public platform::IDownloadConnection {
 public:
  Connection(UniqueHInternet root, UniqueHInternet url) : root_(std::move(root)), url_(std::move(url)) {}
  ~Connection() override {
    // Closed by Abort already; closing a handle value twice could close someone else's new handle.
    if (aborted_.load()) static_cast<void>(url_.release());
  }
  uint32_t Status() const override {
    DWORD value = 0;
    return Query(HTTP_QUERY_STATUS_CODE, value) ? value : 0;
  }
  bool ContentLength(uint32_t& length) const override {
    DWORD value = 0;
    if (!Query(HTTP_QUERY_CONTENT_LENGTH, value)) return false;
    length = value;
    return true;
  }
  bool ContentRange(std::string& value) const override {
    char text[256];
    DWORD size = sizeof(text) - 1;
    if (!HttpQueryInfoA(url_.get(), HTTP_QUERY_CONTENT_RANGE, text, &size, nullptr)) return false;
    value.assign(text, size);
    return true;
  }
  // Reads what has arrived, at most size bytes: waiting for a whole large buffer on a slow link
  // would delay a pause by as long as that buffer takes to arrive.
  bool Read(uint8_t* buffer, uint32_t size, uint32_t& read) override {
    read = 0;
    if (aborted_.load()) return false;
    DWORD available = 0;
    if (InternetQueryDataAvailable(url_.get(), &available, 0, 0) && available > 0 && available < size) size = available;
    DWORD got = 0;
    const bool ok = InternetReadFile(url_.get(), buffer, size, &got) != FALSE;
    read = got;
    return ok && !aborted_.load();
  }
  // Closing the request handle ends a read that blocks on another thread where WinINet allows it (Wine
  // 8 does not: the engine's Done then waits only so long); every later read fails at once.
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
};

}  // namespace

std::unique_ptr<platform::IDownloadConnection> Win32DownloadTransport::Open(const std::u16string& url, uint32_t from,
                                                                          const std::string& ifRange) {
  DeleteUrlCacheEntryW(W(url));
  UniqueHInternet root(InternetOpenW(nullptr, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!root) return nullptr;
  std::wstring header;
  if (from > 0) {
    header = L"Range: bytes=" + std::wstring(W(project::utils::ToDecimal(from))) + L"-";
    // The date is plain ASCII text made by the core.
    if (!ifRange.empty()) header += L"\r\nIf-Range: " + std::wstring(ifRange.begin(), ifRange.end());
  }
  UniqueHInternet request(InternetOpenUrlW(root.get(), W(url), header.empty() ? nullptr : header.c_str(),
                                           static_cast<DWORD>(header.size()), kOpenFlags, 0));
  if (!request) return nullptr;
  return std::make_unique<Connection>(std::move(root), std::move(request));
}

}  // namespace win32
