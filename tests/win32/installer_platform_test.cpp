// The installer engine's Win32 services: files with their times and the hold against changes, the
// ranged download over WinINet, the signature check of a held file and the start of the full
// installer with its event.
#include <gtest/gtest.h>
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#include <winioctl.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Platform/Threads.h"
#include "TestFiles.h"
#include "Win32DownloadTransport.h"
#include "Win32FileSystem.h"
#include "Win32HttpClient.h"
#include "Win32InstallerLauncher.h"
#include "Win32RandomSource.h"
#include "Win32WindowMessages.h"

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

TEST_F(FileSystemTest, AKeptTimeHoldsWhileTheFileGrowsAndAfterItIsLeftUnfinished) {
  const double serverTime = 45000.0 + 13.0 / 86400.0;
  const auto secondsOnDisk = [this] {
    double time = 0;
    EXPECT_TRUE(files_.LastWriteTime(U16(path_), time));
    return std::llround(time * 86400.0);
  };
  const long long expected = std::llround(serverTime * 86400.0);
  {
    auto file = files_.OpenAppend(U16(path_));
    ASSERT_TRUE(file);
    file->KeepLastWriteTime(serverTime);
    EXPECT_EQ(secondsOnDisk(), expected);
    const std::string piece(4096, 'x');
    for (int i = 0; i < 3; ++i) {
      Sleep(1100);  // a write a second later would move an unkept time on
      uint32_t written = 0;
      ASSERT_TRUE(file->Write(reinterpret_cast<const uint8_t*>(piece.data()), 4096, written));
      EXPECT_EQ(secondsOnDisk(), expected) << "after write " << i;
    }
    ASSERT_TRUE(file->Truncate());
    EXPECT_EQ(secondsOnDisk(), expected);
    // Left without a last SetLastWriteTime or flush, as a killed process leaves it.
  }
  EXPECT_EQ(secondsOnDisk(), expected);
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

// Wine keeps no security descriptors on files: it maps them to Unix permission bits and reads back
// the user and SYSTEM as the only ones with access when the group and others have none.
bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

std::wstring SecurityText(const std::wstring& path) {
  PSECURITY_DESCRIPTOR sd = nullptr;
  if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                            nullptr, nullptr, nullptr, nullptr, &sd) != ERROR_SUCCESS)
    return L"<unreadable>";
  LPWSTR text = nullptr;
  ConvertSecurityDescriptorToStringSecurityDescriptorW(sd, SDDL_REVISION_1,
                                                       OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &text,
                                                       nullptr);
  std::wstring result = text ? text : L"<none>";
  LocalFree(text);
  LocalFree(sd);
  return result;
}

bool MakeFolder(const std::wstring& path, const wchar_t* sddl) {
  PSECURITY_DESCRIPTOR sd = nullptr;
  if (sddl && !ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &sd, nullptr)) return false;
  SECURITY_ATTRIBUTES attributes{sizeof(attributes), sd, FALSE};
  const bool made = CreateDirectoryW(path.c_str(), sd ? &attributes : nullptr) != FALSE;
  LocalFree(sd);
  return made;
}

class ProtectedFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  void Clean() {
    DeleteFileW((path_ + L"\\inside.txt").c_str());
    DeleteFileW(path_.c_str());
    RemoveDirectoryW(path_.c_str());
    DeleteFileW((target_ + L"\\kept.txt").c_str());
    RemoveDirectoryW(target_.c_str());
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileW((path_ + L".*.old").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
      const std::wstring aside = TempPath(data.cFileName);
      DeleteFileW((aside + L"\\inside.txt").c_str());
      RemoveDirectoryW(aside.c_str());
    } while (FindNextFileW(find, &data));
    FindClose(find);
  }
  platform::FolderState Check() {
    return files_.CheckProtectedFolder(U16(path_));
  }
  const std::wstring path_ = TempPath(L"gearwise_protected_folder");
  const std::wstring target_ = TempPath(L"gearwise_protected_target");
  win32::Win32FileSystem files_;
};

TEST_F(ProtectedFolderTest, AMadeFolderIsProtectedAndReadsBackOnlyAdministratorsAndSystem) {
  EXPECT_EQ(Check(), platform::FolderState::Missing);
  ASSERT_TRUE(files_.CreateProtectedFolder(U16(path_)));
  EXPECT_FALSE(files_.CreateProtectedFolder(U16(path_)));
  EXPECT_EQ(Check(), platform::FolderState::Protected);
  const std::wstring security = SecurityText(path_);
  if (UnderWine()) {
    // What Wine can keep: no access for anyone but the owner and SYSTEM.
    EXPECT_EQ(security.find(L";WD)"), std::wstring::npos) << security;
    EXPECT_EQ(security.find(L";BU)"), std::wstring::npos) << security;
    EXPECT_EQ(security.find(L";AU)"), std::wstring::npos) << security;
    EXPECT_NE(security.find(L";SY)"), std::wstring::npos) << security;
  } else {
    EXPECT_EQ(security, L"O:BAD:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)");
    // Held against being renamed away and replaced.
    EXPECT_FALSE(MoveFileW(path_.c_str(), target_.c_str()));
  }
}

TEST_F(ProtectedFolderTest, AFolderOthersCanWriteIsUnprotectedAndIsTakenAwayWithWhatItHolds) {
  std::vector<const wchar_t*> descriptors = {nullptr, L"D:(A;OICI;FA;;;WD)"};
  // Wine reads a DACL back from the owner's and the others' permission bits only: a group's rights
  // are not seen there.
  if (!UnderWine()) descriptors.push_back(L"O:BAD:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;FA;;;BU)");
  for (const wchar_t* sddl : descriptors) {
    SCOPED_TRACE(sddl ? sddl : L"inherited");
    Clean();
    ASSERT_TRUE(MakeFolder(path_, sddl));
    const HANDLE inside = CreateFileW((path_ + L"\\inside.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                      nullptr);
    ASSERT_NE(inside, INVALID_HANDLE_VALUE);
    CloseHandle(inside);
    EXPECT_EQ(Check(), platform::FolderState::Unprotected) << SecurityText(path_);
    EXPECT_TRUE(files_.RemoveFolder(U16(path_)));
    EXPECT_EQ(GetFileAttributesW(path_.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(Check(), platform::FolderState::Missing);
  }
}

TEST_F(ProtectedFolderTest, AFileAtThePlaceOfTheFolderIsUnprotectedAndRemoved) {
  const HANDLE file = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  EXPECT_EQ(Check(), platform::FolderState::Unprotected);
  EXPECT_TRUE(files_.RemoveFolder(U16(path_)));
  EXPECT_EQ(GetFileAttributesW(path_.c_str()), INVALID_FILE_ATTRIBUTES);
}

// A junction at the folder's place pointing to a protected folder elsewhere.
bool MakeJunction(const std::wstring& link, const std::wstring& target) {
  if (!CreateDirectoryW(link.c_str(), nullptr)) return false;
  const HANDLE handle = CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const std::wstring substitute = L"\\??\\" + target;
  const auto substituteBytes = static_cast<WORD>(substitute.size() * sizeof(wchar_t));
  // Mount-point reparse data: tag, length, reserved, then four offsets and lengths and the two names.
  std::vector<BYTE> buffer(16 + substituteBytes + 2 * sizeof(wchar_t), 0);
  const WORD header[] = {0, substituteBytes, static_cast<WORD>(substituteBytes + sizeof(wchar_t)), 0};
  const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
  const auto dataLength = static_cast<WORD>(buffer.size() - 8);
  std::memcpy(buffer.data(), &tag, 4);
  std::memcpy(buffer.data() + 4, &dataLength, 2);
  std::memcpy(buffer.data() + 8, header, sizeof(header));
  std::memcpy(buffer.data() + 16, substitute.c_str(), substituteBytes);
  DWORD returned = 0;
  const bool made = DeviceIoControl(handle, FSCTL_SET_REPARSE_POINT, buffer.data(), static_cast<DWORD>(buffer.size()),
                                    nullptr, 0, &returned, nullptr) != FALSE;
  CloseHandle(handle);
  if (!made) RemoveDirectoryW(link.c_str());
  return made;
}

TEST_F(ProtectedFolderTest, AJunctionIsUnprotectedAndOnlyTheLinkIsRemoved) {
  ASSERT_TRUE(MakeFolder(target_, win32::kProtectedFolderSddl));
  const HANDLE kept = CreateFileW((target_ + L"\\kept.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                  nullptr);
  ASSERT_NE(kept, INVALID_HANDLE_VALUE);
  CloseHandle(kept);
  if (!MakeJunction(path_, target_)) GTEST_SKIP() << "this system makes no junctions (error " << GetLastError() << ")";
  EXPECT_EQ(Check(), platform::FolderState::Unprotected);
  EXPECT_TRUE(files_.RemoveFolder(U16(path_)));
  EXPECT_EQ(GetFileAttributesW(path_.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(GetFileAttributesW((target_ + L"\\kept.txt").c_str()), INVALID_FILE_ATTRIBUTES);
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
    auto connection = transport_.Open(base_ + u"/d.exe", from, "");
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
  auto event = launcher.CreateInstallerEvent(u"Gearwise_test_event_1");
  ASSERT_TRUE(event);
  auto process = launcher.Launch(U16(child + L" exit 3"), std::move(event));
  ASSERT_TRUE(process);
  // The event exists under its name for the full installer to open and signal.
  HANDLE opened = OpenEventW(EVENT_MODIFY_STATE, FALSE, L"Gearwise_test_event_1");
  EXPECT_NE(opened, nullptr);
  if (opened) CloseHandle(opened);
  EXPECT_TRUE(process->Wait());
  process.reset();

  EXPECT_FALSE(launcher.Launch(u"\"C:\\no\\such\\program.exe\"", launcher.CreateInstallerEvent(u"Gearwise_test_event_2")));
}

// Whoever made an object of the name first could release the stub's wait: such a name is refused.
TEST(InstallerLauncherTest, AnEventNameThatExistsIsNotUsed) {
  win32::Win32ProcessLauncher launcher;
  const HANDLE planted = CreateEventW(nullptr, TRUE, FALSE, L"Gearwise_test_event_3");
  ASSERT_NE(planted, nullptr);
  EXPECT_FALSE(launcher.CreateInstallerEvent(u"Gearwise_test_event_3"));
  CloseHandle(planted);
  const HANDLE plantedMutex = CreateMutexW(nullptr, FALSE, L"Gearwise_test_event_4");
  EXPECT_FALSE(launcher.CreateInstallerEvent(u"Gearwise_test_event_4"));
  CloseHandle(plantedMutex);
  EXPECT_TRUE(launcher.CreateInstallerEvent(u"Gearwise_test_event_5"));
}

TEST(SystemSourcesTest, RandomNumbersAndGuidsComeFromTheSystem) {
  win32::Win32RandomSource random;
  std::set<uint32_t> values;
  for (int i = 0; i < 8; ++i) {
    const auto value = random.NextUint32();
    ASSERT_TRUE(value);
    values.insert(*value);
  }
  EXPECT_GE(values.size(), 7u);

  const std::u16string guid = win32::Win32WindowMessages().NewGuidText();
  ASSERT_EQ(guid.size(), 38u);
  EXPECT_EQ(guid.front(), u'{');
  EXPECT_EQ(guid.back(), u'}');
  for (const size_t dash : {9, 14, 19, 24}) EXPECT_EQ(guid[dash], u'-');
  EXPECT_EQ(guid.find_first_not_of(u"{}-0123456789ABCDEF"), std::u16string::npos);
  EXPECT_NE(guid, win32::Win32WindowMessages().NewGuidText());
}

// After Abort (Done's way of ending a download) every read fails at once. Under Wine 8 closing the
// request handle does not wake a read that already waits for data on another thread; Done's bounded
// wait covers that case.
TEST_F(DownloadTransportTest, AbortMakesEveryLaterReadFail) {
  Control(R"({"cmd": "set_fault", "path": "/d.exe", "mode": "stall", "after": 4})");
  auto connection = transport_.Open(base_ + u"/d.exe", 0, "");
  ASSERT_TRUE(connection);
  uint8_t buffer[16];
  uint32_t total = 0;
  uint32_t read = 0;
  while (total < 4 && connection->Read(buffer, sizeof(buffer), read) && read > 0) total += read;
  ASSERT_EQ(total, 4u);
  connection->Abort();
  EXPECT_FALSE(connection->Read(buffer, sizeof(buffer), read));
  EXPECT_EQ(read, 0u);
  connection->Abort();  // twice is harmless
}

// The stub stops waiting for the full installer without ending it.
TEST(InstallerLauncherTest, CancelEndsTheWaitWhileTheProgramRuns) {
  win32::Win32ProcessLauncher launcher;
  const std::wstring child = L"\"" + TestFilePath(L"test_child.exe") + L"\"";
  auto process = launcher.Launch(U16(child + L" sleep 3000 exit 0"), launcher.CreateInstallerEvent(u"Gearwise_test_event_3"));
  ASSERT_TRUE(process);
  std::atomic<int> waited{-1};
  auto waiter = platform::SystemThreads().Start([&] { waited = process->Wait() ? 1 : 0; });
  ASSERT_TRUE(waiter);
  Sleep(100);
  process->Cancel();
  waiter->Join();
  EXPECT_EQ(waited.load(), 0);
  // Cancelled for good: a later wait returns at once.
  EXPECT_FALSE(process->Wait());
}

}  // namespace
