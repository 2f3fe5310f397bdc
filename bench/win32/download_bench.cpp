// Download throughput under Wine: the engine's WinINet transport (reads paced to the link, up to the
// engine's piece size) against a minimal WinINet loop with 64 KiB reads, on the same URL, in pairs
// run one after the other so that the machine's load falls on both alike; medians are printed.
// Given the stub, it also runs real silent downloads (the stub must already be pointed at the same
// file), each beside a run of the minimal loop, and reports their rates (first byte written to last),
// the median of the rounds' ratios and the largest peak memory of the runs.
//   download_bench.exe <url> <pairs> [<gearwise-stub.exe> <expected bytes> [<stub rounds>]]
#include <windows.h>
#include <psapi.h>
#include <wininet.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Stub/ReadPace.h"
#include "Win32DownloadTransport.h"

namespace {

double Now() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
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

// The same loop writing what it reads to a file, as the stub does: the yardstick of the whole stub.
uint64_t MinimalLoopToFile(const std::wstring& url) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring path = std::wstring(temp) + L"gearwise_download_bench.bin";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  uint64_t total = 0;
  HINTERNET session = InternetOpenW(L"bench", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  HINTERNET request = InternetOpenUrlW(session, url.c_str(), nullptr, 0,
                                       INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0);
  std::vector<uint8_t> buffer(64 * 1024);
  DWORD read = 0, written = 0;
  while (request && InternetReadFile(request, buffer.data(), static_cast<DWORD>(buffer.size()), &read) && read > 0 &&
         WriteFile(file, buffer.data(), read, &written, nullptr) && written == read)
    total += read;
  if (request) InternetCloseHandle(request);
  if (session) InternetCloseHandle(session);
  FlushFileBuffers(file);
  CloseHandle(file);
  DeleteFileW(path.c_str());
  return total;
}

// The engine's transport as the engine reads it, without the file.
uint64_t EngineTransport(const std::wstring& url) {
  win32::Win32DownloadTransport transport;
  auto connection = transport.Open(std::u16string(url.begin(), url.end()), 0, "");
  if (!connection) return 0;
  std::vector<uint8_t> buffer(stub::kDownloadPieceSize);
  uint64_t total = 0;
  uint32_t read = 0;
  while (connection->Read(buffer.data(), stub::kDownloadPieceSize, read) && read > 0) total += read;
  return total;
}

// MB/s of one download; 0 when it brought nothing.
template <typename F>
double Rate(F&& download) {
  const double start = Now();
  const uint64_t bytes = download();
  const double seconds = Now() - start;
  return bytes == 0 || seconds <= 0 ? 0 : static_cast<double>(bytes) / seconds / 1e6;
}

struct StubRun {
  double rate = 0;  // MB/s from the file's first byte to its last; 0 when the run failed
  uint64_t bytes = 0;
  double seconds = 0;
  double peakPrivateMB = 0;
  double peakWorkingSetMB = 0;
};

// Runs the stub silently until its download file is complete.
StubRun MeasureStub(const std::wstring& stub, uint64_t expected) {
  StubRun run;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring file = std::wstring(temp) + L"6513270E-269E-4D37-B2A7-4DE452E6B438_gearwise\\"
                           L"6513270E-269E-4D37-B2A7-4DE452E6B438_gearwise_setup.exe";
  DeleteFileW(file.c_str());
  std::wstring commandLine = L"\"" + stub + L"\" /HideWindow";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(stub.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    std::printf("stub could not be started\n");
    return run;
  }
  const double deadline = Now() + 300;
  double firstByte = 0, lastByte = 0;
  uint64_t size = 0, startSize = 0;
  while (Now() < deadline) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data))
      size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (size > 0 && firstByte == 0) {
      firstByte = Now();
      startSize = size;
    }
    if (size >= expected || WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) break;
    Sleep(2);
  }
  lastByte = Now();
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof(memory);
  GetProcessMemoryInfo(process.hProcess, &memory, sizeof(memory));
  TerminateProcess(process.hProcess, 1);
  WaitForSingleObject(process.hProcess, 10000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  DeleteFileW(file.c_str());
  run.seconds = lastByte - firstByte;
  run.bytes = size;
  // A run that never completed its file does not count as a rate.
  if (firstByte > 0 && run.seconds > 0 && size >= expected)
    run.rate = static_cast<double>(size - startSize) / run.seconds / 1e6;
  run.peakPrivateMB = static_cast<double>(memory.PeakPagefileUsage) / 1e6;
  run.peakWorkingSetMB = static_cast<double>(memory.PeakWorkingSetSize) / 1e6;
  return run;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fwprintf(stderr, L"usage: download_bench <url> <pairs> [<gearwise-stub.exe> <expected bytes> [<stub rounds>]]\n");
    return 2;
  }
  const std::wstring url = argv[1];
  const int pairs = std::max(1, _wtoi(argv[2]));
  MinimalLoop(url);  // warm-up
  std::vector<double> minimal, engine, ratios;
  for (int i = 0; i < pairs; ++i) {
    // Alternating which goes first keeps a trend in the machine's load from favouring either.
    double m, e;
    if (i % 2 == 0) {
      m = Rate([&] { return MinimalLoop(url); });
      e = Rate([&] { return EngineTransport(url); });
    } else {
      e = Rate([&] { return EngineTransport(url); });
      m = Rate([&] { return MinimalLoop(url); });
    }
    minimal.push_back(m);
    engine.push_back(e);
    ratios.push_back(m > 0 ? e / m : 0);
  }
  std::printf("minimal_64k %.1f MB/s (median of %d)\n", Median(minimal), pairs);
  std::printf("engine %.1f MB/s (median of %d, reads paced up to %u KiB)\n", Median(engine), pairs,
              stub::kDownloadPieceSize / 1024);
  std::printf("engine_ratio %.2f (median of the pairs' ratios)\n", Median(ratios));
  if (argc >= 5) {
    // The stub writes its file; its yardstick is the minimal loop that writes too.
    std::vector<double> toFile;
    for (int i = 0; i < 3; ++i) toFile.push_back(Rate([&] { return MinimalLoopToFile(url); }));
    std::printf("minimal_64k_to_file %.1f MB/s (median of 3)\n", Median(toFile));
    // The whole stub beside the minimal loop, round by round (order alternating), as the transport above.
    const uint64_t expected = _wcstoui64(argv[4], nullptr, 10);
    const int rounds = argc >= 6 ? std::max(1, _wtoi(argv[5])) : 3;
    std::vector<double> stubRates, stubRatios;
    double peakPrivate = 0, peakWorkingSet = 0;
    for (int i = 0; i < rounds; ++i) {
      double m;
      StubRun run;
      if (i % 2 == 0) {
        m = Rate([&] { return MinimalLoop(url); });
        run = MeasureStub(argv[3], expected);
      } else {
        run = MeasureStub(argv[3], expected);
        m = Rate([&] { return MinimalLoop(url); });
      }
      std::printf("stub_round %d: %.1f MB/s (%llu bytes in %.2f s from the first byte written), minimal loop %.1f MB/s\n",
                  i + 1, run.rate, static_cast<unsigned long long>(run.bytes), run.seconds, m);
      stubRates.push_back(run.rate);
      stubRatios.push_back(m > 0 ? run.rate / m : 0);
      peakPrivate = std::max(peakPrivate, run.peakPrivateMB);
      peakWorkingSet = std::max(peakWorkingSet, run.peakWorkingSetMB);
    }
    std::printf("stub_silent %.1f MB/s (median of %d runs)\n", Median(stubRates), rounds);
    std::printf("stub_ratio %.2f (median of the rounds' ratios to the minimal 64 KiB loop)\n", Median(stubRatios));
    std::printf("stub_peak_private %.1f MB (largest of %d runs)\n", peakPrivate, rounds);
    std::printf("stub_peak_working_set %.1f MB (largest of %d runs)\n", peakWorkingSet, rounds);
  }
  return 0;
}
