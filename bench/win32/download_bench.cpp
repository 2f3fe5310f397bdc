// Download throughput under Wine: the engine's WinINet transport read the way the engine reads
// (512 bytes a call) and with 64 KiB reads, against a minimal WinINet loop with 64 KiB reads, all on
// the same URL in the same run; and the peak memory of this process, which runs the engine's transport.
//   download_bench.exe <url>
#include <windows.h>
#include <psapi.h>
#include <wininet.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Win32DownloadTransport.h"

namespace {

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The yardstick: the plainest WinINet download loop.
uint64_t MinimalLoop(const std::wstring& url) {
  uint64_t total = 0;
  HINTERNET session = InternetOpenW(L"bench", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  HINTERNET request = InternetOpenUrlW(session, url.c_str(), nullptr, 0,
                                       INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0);
  std::vector<uint8_t> buffer(64 * 1024);
  DWORD read = 0;
  while (request && InternetReadFile(request, buffer.data(), static_cast<DWORD>(buffer.size()), &read) && read > 0)
    total += read;
  if (request) InternetCloseHandle(request);
  if (session) InternetCloseHandle(session);
  return total;
}

uint64_t EngineTransport(const std::wstring& url, uint32_t readSize) {
  win32::Win32DownloadTransport transport;
  auto connection = transport.Open(std::u16string(url.begin(), url.end()), 0);
  if (!connection) return 0;
  std::vector<uint8_t> buffer(readSize);
  uint64_t total = 0;
  uint32_t read = 0;
  while (connection->Read(buffer.data(), readSize, read) && read > 0) total += read;
  return total;
}

template <typename F>
void Measure(const char* label, F&& download) {
  LARGE_INTEGER start, end;
  QueryPerformanceCounter(&start);
  const uint64_t bytes = download();
  QueryPerformanceCounter(&end);
  const double seconds = Seconds(start, end);
  std::printf("%s %.1f MB/s (%llu bytes in %.2f s)\n", label, bytes / seconds / 1e6,
              static_cast<unsigned long long>(bytes), seconds);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fwprintf(stderr, L"usage: download_bench <url>\n");
    return 2;
  }
  const std::wstring url = argv[1];
  MinimalLoop(url);  // warm-up
  Measure("minimal_64k", [&] { return MinimalLoop(url); });
  Measure("engine_512", [&] { return EngineTransport(url, 512); });
  Measure("engine_64k", [&] { return EngineTransport(url, 64 * 1024); });
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof(memory);
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof(memory));
  std::printf("peak_working_set %.1f MB\n", memory.PeakWorkingSetSize / 1e6);
  return 0;
}
