#pragma once
// The full installer's download over WinINet: InternetOpenUrlW with an optional Range header, read
// piece by piece. WinINet's own time-outs apply.
#include <windows.h>

#include "Platform/DownloadTransport.h"

namespace win32 {

class Win32DownloadTransport : public platform::IDownloadTransport {
 public:
  std::unique_ptr<platform::IDownloadConnection> Open(const std::u16string& url, uint32_t from) override;
};

}  // namespace win32
