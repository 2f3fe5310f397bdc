// The installer engine's Win32 services: files with their times and the hold against changes, the
// ranged download over WinINet, the signature check of a held file and the start of the full
// installer with its event.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <string>

#include "TestFiles.h"
#include "Win32DownloadTransport.h"
#include "Win32FileSystem.h"
#include "Win32HttpClient.h"
#include "Win32InstallerLauncher.h"

namespace {

std::u16string U16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

std::wstring TempPath(const wchar_t* name) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp) + name;
}

class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { DeleteFileW(path_.c_str()); }
  void TearDown() override { DeleteFileW(path_.c_str()); }
  const std::wstring path_ = TempPath(L"gearwise_engine_file.bin");
  win32::Win32FileSystem files_;
};

TEST_F(FileSystemTest, AppendsTruncatesAndKeepsTheServerTimeToTheSecond) {
  {
    auto file = files_.OpenAppend(U16(path_));
    ASSERT_TRUE(file);
    uint32_t written = 0;
    ASSERT_TRUE(file->Write(reinterpret_cast<const uint8_t*>("hello"), 5, written));
    EXPECT_EQ(written, 5u);
    // An odd second: what the stub gives the file is what it reads back.
    file->SetLastWriteTime(45000.0 + 13.0 / 86400.0);
  }
  double time = 0;
  ASSERT_TRUE(files_.LastWriteTime(U16(path_), time));
  EXPECT_EQ(std::llround(time * 86400.0), std::llround(45000.0 * 86400.0) + 13);
  {
    auto file = files_.OpenAppend(U16(path_));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Size(), 5u);  // reopened at its end
    uint32_t written = 0;
    ASSERT_TRUE(file->Write(reinterpret_cast<const uint8_t*>("!"), 1, written));
    EXPECT_EQ(file->Size(), 6u);
    ASSERT_TRUE(file->Truncate());
    EXPECT_EQ(file->Size(), 0u);
  }
  EXPECT_TRUE(files_.Delete(U16(path_)));
  EXPECT_FALSE(files_.Exists(U16(path_)));
  EXPECT_FALSE(files_.Delete(U16(path_)));
}

TEST_F(FileSystemTest, AHeldFileCanBeReadButNotWrittenRenamedOrDeleted) {
  files_.OpenAppend(U16(path_));
  auto held = files_.Hold(U16(path_));
  ASSERT_TRUE(held);
  HANDLE writer = CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
  if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
  HANDLE reader = CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(reader, INVALID_HANDLE_VALUE);
  if (reader != INVALID_HANDLE_VALUE) CloseHandle(reader);
  EXPECT_FALSE(files_.Delete(U16(path_)));
  EXPECT_FALSE(MoveFileW(path_.c_str(), TempPath(L"gearwise_engine_moved.bin").c_str()));
  held.reset();
  EXPECT_TRUE(files_.Delete(U16(path_)));
  EXPECT_FALSE(files_.Hold(U16(path_)));
}

class DownloadTransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t url[256];
    const DWORD length = GetEnvironmentVariableW(L"GEARWISE_VENDOR_URL", url, 256);
    if (length == 0 || length >= 256)
      GTEST_SKIP() << "GEARWISE_VENDOR_URL is not set: run through scripts/with-vendor-service.sh (ctest does)";
    base_ = U16(url);
    Control(R"([{"cmd": "reset"}, {"cmd": "add_file", "path": "/d.exe", "text": "0123456789"}])");
  }
  void Control(const std::string& json) {
    platform::HttpRequestOptions request;
    request.verb = u"POST";
    request.url = base_ + u"/__control";
    request.body.assign(json.begin(), json.end());
    uint32_t status = 0;
    ASSERT_TRUE(http_.HttpRequest(request, nullptr, status));
    ASSERT_EQ(status, 200u);
  }
  struct Answer {
    uint32_t status = 0;
    uint32_t length = 0;
    std::string body;
  };
  Answer Get(uint32_t from) {
    Answer answer;
    auto connection = transport_.Open(base_ + u"/d.exe", from);
    EXPECT_TRUE(connection);
    if (!connection) return answer;
    answer.status = connection->Status();
    EXPECT_TRUE(connection->ContentLength(answer.length));
    uint8_t buffer[4];  // small reads, as the engine reads in pieces
    uint32_t read = 0;
    while (connection->Read(buffer, sizeof(buffer), read) && read > 0)
      answer.body.append(reinterpret_cast<const char*>(buffer), read);
    return answer;
  }
  std::u16string base_;
  win32::Win32HttpClient http_;
  win32::Win32DownloadTransport transport_;
};

TEST_F(DownloadTransportTest, RangesAnswerTheRestOrTheEnd) {
  const struct {
    uint32_t from;
    uint32_t status;
    uint32_t length;
    std::string body;
  } cases[] = {{0, 200, 10, "0123456789"}, {4, 206, 6, "456789"}, {10, 416, 0, ""}};
  for (const auto& c : cases) {
    const Answer answer = Get(c.from);
    EXPECT_EQ(answer.status, c.status) << c.from;
    EXPECT_EQ(answer.length, c.length) << c.from;
    EXPECT_EQ(answer.body, c.body) << c.from;
  }
}

TEST_F(DownloadTransportTest, AServerIgnoringTheRangeAnswersTheWholeFile) {
  Control(R"({"cmd": "set_fault", "path": "/d.exe", "mode": "ignore_range"})");
  const Answer answer = Get(4);
  EXPECT_EQ(answer.status, 200u);
  EXPECT_EQ(answer.body, "0123456789");
}

TEST(InstallerLauncherTest, TheHeldFileIsCheckedForTheExpectedSigner) {
  win32::Win32FileSystem files;
  const struct {
    const wchar_t* file;
    const wchar_t* signer;
    bool trusted;
  } cases[] = {{L"signed_a.exe", L"" GEARWISE_TEST_SIGNER_A, true},
               {L"signed_b.exe", L"" GEARWISE_TEST_SIGNER_A, false},
               {L"signed_b.exe", L"", true},
               {L"tampered.exe", L"", false},
               {L"unsigned.exe", L"", false}};
  for (const auto& c : cases) {
    auto held = files.Hold(U16(TestFilePath(std::wstring(L"trust\\") + c.file)));
    ASSERT_TRUE(held);
    win32::Win32TrustVerifier trust(c.signer);
    EXPECT_EQ(trust.Check(*held), c.trusted) << std::string(c.file, c.file + wcslen(c.file));
  }
}

TEST(InstallerLauncherTest, StartsTheProgramWithItsNamedEventAndWaitsForIt) {
  win32::Win32ProcessLauncher launcher;
  const std::wstring child = L"\"" + TestFilePath(L"test_child.exe") + L"\"";
  auto process = launcher.Launch(U16(child + L" exit 3"), u"Gearwise_test_event_1");
  ASSERT_TRUE(process);
  // The event exists under its name for the full installer to open and signal.
  HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, L"Gearwise_test_event_1");
  EXPECT_NE(event, nullptr);
  if (event) CloseHandle(event);
  process->Wait();
  process.reset();

  EXPECT_FALSE(launcher.Launch(u"\"C:\\no\\such\\program.exe\"", u"Gearwise_test_event_2"));
}

}  // namespace
