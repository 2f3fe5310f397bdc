#pragma once
// The full installer's download over WinINet: InternetOpenUrlW with optional Range and If-Range
// headers, read in pieces paced to the link. WinINet's own time-outs apply.
#include <windows.h>

#include "Platform/DownloadTransport.h"

namespace win32 {

class Win32DownloadTransport : public platform::IDownloadTransport {
 public:
  std::unique_ptr<platform::IDownloadConnection> Open(const std::u16string& url, uint32_t from,
                                                      const std::string& ifRange) override;
};

}  // namespace win32
