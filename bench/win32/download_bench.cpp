// Download throughput under Wine: the engine's WinINet transport read 512 bytes a call and up to
// 64 KiB a call, against a minimal WinINet loop with 64 KiB reads, all on the same URL in the same run.
// Given the stub, it also runs a real silent download (the stub must already be pointed at the same
// file) and reports its time and the stub's peak memory while it downloads.
//   download_bench.exe <url> [<gearwise-stub.exe> <expected bytes>]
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
  auto connection = transport.Open(std::u16string(url.begin(), url.end()), 0, "");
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

// Runs the stub silently until its download file is complete; prints its time and peak memory.
void MeasureStub(const std::wstring& stub, uint64_t expected) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring file = std::wstring(temp) + L"6513270E-269E-4D37-B2A7-4DE452E6B438_gearwise\\"
                           L"6513270E-269E-4D37-B2A7-4DE452E6B438_gearwise_setup.exe";
  DeleteFileW(file.c_str());
  std::wstring commandLine = L"\"" + stub + L"\" /HideWindow";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  LARGE_INTEGER start, end;
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(stub.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    std::printf("stub could not be started\n");
    return;
  }
  uint64_t size = 0;
  for (int i = 0; i < 6000; ++i) {  // at most 5 minutes
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data))
      size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (size >= expected || WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) break;
    Sleep(50);
  }
  QueryPerformanceCounter(&end);
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof(memory);
  GetProcessMemoryInfo(process.hProcess, &memory, sizeof(memory));
  TerminateProcess(process.hProcess, 1);
  WaitForSingleObject(process.hProcess, 10000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  DeleteFileW(file.c_str());
  const double seconds = Seconds(start, end);
  std::printf("stub_silent %.1f MB/s (%llu bytes in %.2f s, start-up included)\n", size / seconds / 1e6,
              static_cast<unsigned long long>(size), seconds);
  std::printf("stub_peak_working_set %.1f MB\n", memory.PeakWorkingSetSize / 1e6);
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
  std::printf("bench_peak_working_set %.1f MB\n", memory.PeakWorkingSetSize / 1e6);
  if (argc >= 4) MeasureStub(argv[2], _wcstoui64(argv[3], nullptr, 10));
  return 0;
}
