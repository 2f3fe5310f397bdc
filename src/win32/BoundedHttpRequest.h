#pragma once
// One HTTP request that ends for its caller at a fixed bound, whatever WinINet does. WinINet's own
// time-outs count per phase and per read (a server that trickles its answer a byte at a time restarts
// the receive time-out with every byte), so they cannot bound a whole request.
#include <cstdint>

#include "Platform/HttpClient.h"

namespace win32 {

// Sends a request the blocking way, as Win32HttpClient does.
using HttpTransfer = bool (*)(const platform::HttpRequestOptions& request, const platform::HttpBodySink& sink,
                              uint32_t& status);

// Runs transfer on a worker thread and waits up to totalMs for it. When the bound passes first, the
// request fails for the caller (ERROR_INTERNET_TIMEOUT) and the worker is left to end by WinINet's
// own time-outs; from then on it no longer calls sink, so sink need live only as long as this call.
bool RunHttpTransferWithin(uint32_t totalMs, HttpTransfer transfer, const platform::HttpRequestOptions& request,
                           const platform::HttpBodySink& sink, uint32_t& status);

}  // namespace win32
