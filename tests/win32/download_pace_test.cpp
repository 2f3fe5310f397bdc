// The download on a slow link, against nginx at its limited rate (scripts/with-download-server.sh,
// 32 KB/s by default): reads return about as soon as data has arrived, so a pause takes effect
// while the file is still coming, not once a large read has filled.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "MessageWait.h"
#include "Platform/Threads.h"
#include "Stub/ReadPace.h"
#include "Stub/uInstaller.h"
#include "Win32DownloadTransport.h"
#include "Win32FileSystem.h"
#include "Win32HttpClient.h"
#include "Win32InstallerLauncher.h"
#include "Win32RandomSource.h"

namespace {

constexpr uint32_t kFileSize = 128 * 1024;  // four seconds at 32 KB/s

std::wstring Environment(const wchar_t* name) {
  wchar_t value[1024];
  const DWORD length = GetEnvironmentVariableW(name, value, 1024);
  return length == 0 || length >= 1024 ? std::wstring() : std::wstring(value, length);
}

std::u16string U16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

long long FileSize(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return static_cast<long long>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

class SlowLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    slowUrl_ = Environment(L"GEARWISE_NGINX_SLOW_URL");
    const std::wstring root = Environment(L"GEARWISE_NGINX_ROOT");
    if (slowUrl_.empty() || root.empty())
      GTEST_SKIP() << "run through scripts/with-download-server.sh (ctest does)";
    // The served file, written through Wine's view of the Linux folder.
    const std::wstring path = L"Z:" + root + L"/pace.bin";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    std::string content(kFileSize, '\0');
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 + i / 251);
    DWORD written = 0;
    WriteFile(file, content.data(), kFileSize, &written, nullptr);
    CloseHandle(file);
    ASSERT_EQ(written, kFileSize);
  }
  std::wstring slowUrl_;
};

// A naive read of the engine's piece size would wait for the whole file.
TEST_F(SlowLinkTest, EachReadReturnsAboutAsSoonAsDataHasArrived) {
  win32::Win32DownloadTransport transport;
  auto connection = transport.Open(U16(slowUrl_ + L"/pace.bin"), 0, "");
  ASSERT_TRUE(connection);
  ASSERT_EQ(connection->Status(), 200u);
  std::vector<uint8_t> buffer(stub::kDownloadPieceSize);
  std::vector<uint32_t> reads;
  uint32_t read = 0;
  while (connection->Read(buffer.data(), stub::kDownloadPieceSize, read) && read > 0) reads.push_back(read);
  uint32_t total = 0;
  for (const uint32_t r : reads) total += r;
  EXPECT_EQ(total, kFileSize);
  EXPECT_GE(reads.size(), 4u);
  // No read waited for much more than what the link brings in a second or two.
  EXPECT_LE(*std::max_element(reads.begin(), reads.end()), 64u * 1024);
}

// The engine over its real Win32 services: a pause during the slow download stops it with a partial
// file, well before the rest of the file could have arrived.
TEST_F(SlowLinkTest, APauseStopsTheDownloadWhileTheFileIsStillComing) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"gearwise_pace_test";
  const std::wstring setup = folder + L"\\setup.exe";
  DeleteFileW(setup.c_str());
  RemoveDirectoryW(folder.c_str());

  win32::Win32HttpClient http;
  win32::Win32DownloadTransport download;
  win32::Win32FileSystem files;
  win32::Win32TrustVerifier trust{L""};
  win32::Win32ProcessLauncher launcher;
  win32::Win32WindowSender windows;
  win32::Win32UiWait uiWait;
  win32::Win32RandomSource random;
  stub::InstallerPlatform platform;
  platform.http = &http;
  platform.transport = &download;
  platform.files = &files;
  platform.trust = &trust;
  platform.launcher = &launcher;
  platform.windows = &windows;
  platform.clock = &::platform::SystemThreads();
  platform.uiWait = &uiWait;
  platform.random = &random;
  platform.attemptDelayMs = 100;
  {
    stub::TInstallerEngine engine(platform, {U16(setup), U16(slowUrl_ + L"/pace.bin"), nullptr});
    ASSERT_TRUE(engine.Start());
    for (int i = 0; i < 400 && FileSize(setup) < 16 * 1024; ++i) Sleep(25);
    ASSERT_GE(FileSize(setup), 16 * 1024);
    engine.Stop();
    const auto stopped = std::chrono::steady_clock::now();
    while (engine.State() != stub::isStopped && std::chrono::steady_clock::now() - stopped < std::chrono::seconds(10))
      Sleep(10);
    EXPECT_EQ(engine.State(), stub::isStopped);
    // The rest of the file takes three seconds or more to arrive: a pause that had to wait for a
    // large read to fill would find the file complete.
    const long long partial = FileSize(setup);
    EXPECT_GT(partial, 0);
    EXPECT_LT(partial, static_cast<long long>(kFileSize));
    engine.WaitForWorker();
  }
  DeleteFileW(setup.c_str());
  RemoveDirectoryW(folder.c_str());
}

}  // namespace
