#pragma once
// The download as the installer engine sees it: one GET of a URL, optionally from a byte offset, read
// piece by piece. The Win32 layer implements it over WinINet; tests script it.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class IDownloadConnection {
 public:
  virtual ~IDownloadConnection() = default;
  virtual uint32_t Status() const = 0;
  // The answer's Content-Length; false when the server sent none.
  virtual bool ContentLength(uint32_t& length) const = 0;
  // The answer's Content-Range header as sent; false when the server sent none.
  virtual bool ContentRange(std::string& value) const = 0;
  // Reads up to size bytes; false on a network failure. read = 0 means the body has ended.
  virtual bool Read(uint8_t* buffer, uint32_t size, uint32_t& read) = 0;
  // From another thread: ends a Read that waits for data (it fails), and every later one. A
  // connection whose reads never wait needs none.
  virtual void Abort() {}
};

class IDownloadTransport {
 public:
  virtual ~IDownloadTransport() = default;
  // Sends the GET (never from a cache), with "Range: bytes=<from>-" when from > 0, and then also
  // "If-Range: <ifRange>" when that is not empty: a server whose copy no longer has that date sends
  // the whole file. Null when no answer arrived.
  virtual std::unique_ptr<IDownloadConnection> Open(const std::u16string& url, uint32_t from,
                                                    const std::string& ifRange) = 0;
};

}  // namespace platform
