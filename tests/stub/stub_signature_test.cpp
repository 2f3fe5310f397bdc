// The built stub carries a valid Authenticode signature of the build's code-signing certificate, and
// any change to the signed file breaks it. Only in builds that sign the stub (the test preset).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "FileTrust.h"
#include "StubProcess.h"
#include "TrustedRoot.h"

#ifdef GEARWISE_STUB_TEST_SIGNER
namespace {

const std::wstring kSigner = L"" GEARWISE_STUB_TEST_SIGNER;

TEST(StubSignature, TheBuiltStubIsSignedByTheBuildsCertificate) {
  const stubtest::TrustedRoot root(GEARWISE_STUB_TEST_CA);
  ASSERT_TRUE(root.Added());
  win32::TFileTrust trust;
  EXPECT_TRUE(trust.Check(stubtest::StubPath(), false, kSigner)) << std::hex << trust.ErrorCode();
  EXPECT_FALSE(trust.Check(stubtest::StubPath(), false, L"Someone Else"));
}

// Changes one byte of a file, a third into it (inside the code, well before the signature).
bool FlipOneByte(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  BYTE byte = 0;
  DWORD done = 0;
  bool flipped = GetFileSizeEx(file, &size) && size.QuadPart > 4096;
  LARGE_INTEGER at{};
  at.QuadPart = size.QuadPart / 3;
  flipped = flipped && SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && ReadFile(file, &byte, 1, &done, nullptr);
  byte ^= 0x01;
  flipped = flipped && SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && WriteFile(file, &byte, 1, &done, nullptr);
  CloseHandle(file);
  return flipped;
}

TEST(StubSignature, ACopyWithOneByteChangedIsNotTrusted) {
  const stubtest::TrustedRoot root(GEARWISE_STUB_TEST_CA);
  wchar_t folder[MAX_PATH];
  ASSERT_NE(GetTempPathW(MAX_PATH, folder), 0u);
  const std::wstring copy = std::wstring(folder) + L"gearwise-stub-tampered.exe";
  ASSERT_TRUE(CopyFileW(stubtest::StubPath().c_str(), copy.c_str(), FALSE));
  ASSERT_TRUE(FlipOneByte(copy));
  win32::TFileTrust trust;
  EXPECT_FALSE(trust.Check(copy, false, kSigner));
  EXPECT_NE(trust.ErrorCode(), S_OK);
  DeleteFileW(copy.c_str());
}

}  // namespace
#endif
