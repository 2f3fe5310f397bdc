// Trust checks on real files signed at build time with a throw-away CA (tests/win32/child).
//
// What Wine's verifier (WinVerifyTrust, generic verification policy) enforces, as seen under Wine 8:
// - an unsigned file: TRUST_E_NOSIGNATURE from the embedded check; no catalog lists it, so the
//   catalog check answers TRUST_E_FAIL;
// - one byte of signed content changed: TRUST_E_BAD_DIGEST;
// - an intact signature is accepted (0) whatever certificate made it: Wine does not ask whether the
//   chain ends in a trusted root, so here the throw-away CA passes. It checks the digest only.
// So under Wine only the expected-signer setting tells one signer from another, and the chain-trust
// half of the check (untrusted root, expired or revoked certificate) is Windows' alone and not covered.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "FileTrust.h"
#include "TestFiles.h"
#include "UniqueHandle.h"

namespace {

using win32::TFileTrust;
using win32::UniqueHandle;

const std::wstring kSignerA = L"" GEARWISE_TEST_SIGNER_A;

std::wstring Trust(const wchar_t* name) { return TestFilePath(std::wstring(L"trust\\") + name); }

UniqueHandle OpenHeld(const std::wstring& path) {
  // As the engine holds the file: readable by others, never writable or deletable.
  return UniqueHandle(
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

struct TrustCase {
  const wchar_t* file;
  std::wstring expectedSigner;
  HRESULT code;
};

TEST(FileTrustTest, SignaturesAndSignersDecide) {
  const TrustCase cases[] = {
      {L"signed_a.exe", L"", S_OK},
      {L"signed_b.exe", L"", S_OK},  // any intact signature, when no signer is expected
      {L"signed_a.exe", kSignerA, S_OK},
      {L"signed_a.exe", L"gearwise test SIGNER a", S_OK},  // case does not matter
      {L"signed_a.exe", L"CN=" GEARWISE_TEST_SIGNER_A ", O=Lumivane Test", S_OK},  // whole subject
      {L"signed_b.exe", kSignerA, TRUST_E_SUBJECT_NOT_TRUSTED},
      {L"signed_a.exe", L"Gearwise Test Signer", TRUST_E_SUBJECT_NOT_TRUSTED},  // no partial match
      {L"signed_a.exe", L"Lumivane Test", TRUST_E_SUBJECT_NOT_TRUSTED},         // nor another attribute
      {L"tampered.exe", L"", TRUST_E_BAD_DIGEST},
      {L"tampered.exe", kSignerA, TRUST_E_BAD_DIGEST},
      {L"unsigned.exe", L"", TRUST_E_FAIL},
      {L"unsigned.exe", kSignerA, TRUST_E_FAIL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "file " << std::string(c.file, c.file + wcslen(c.file)) << ", signer '"
                                    << std::string(c.expectedSigner.begin(), c.expectedSigner.end()) << "'");
    TFileTrust byName;
    EXPECT_EQ(byName.Check(Trust(c.file), false, c.expectedSigner), c.code == S_OK);
    EXPECT_EQ(static_cast<uint32_t>(byName.ErrorCode()), static_cast<uint32_t>(c.code));
    EXPECT_EQ(byName.IsTrustVerify(), c.code == S_OK);
    EXPECT_TRUE(byName.IsFileAviable());

    const UniqueHandle held = OpenHeld(Trust(c.file));
    ASSERT_TRUE(held);
    TFileTrust byHandle;
    EXPECT_EQ(byHandle.Check(held.get(), false, c.expectedSigner), c.code == S_OK);
    EXPECT_EQ(static_cast<uint32_t>(byHandle.ErrorCode()), static_cast<uint32_t>(c.code));
  }
}

TEST(FileTrustTest, HeldHandleIsCheckedFromAnyPositionAndStaysLocked) {
  const std::wstring path = Trust(L"signed_a.exe");
  const UniqueHandle held = OpenHeld(path);
  ASSERT_TRUE(held);
  // The caller may have read from the handle; each check must see the whole file.
  char buffer[100];
  DWORD read = 0;
  ASSERT_TRUE(ReadFile(held.get(), buffer, sizeof(buffer), &read, nullptr));
  TFileTrust trust;
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(trust.Check(held.get(), false, kSignerA)) << "round " << round;
    EXPECT_EQ(trust.ErrorCode(), S_OK);
  }
  // The check neither closed the handle nor loosened it: nobody can write or delete the file meanwhile.
  const UniqueHandle writer(
      CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  EXPECT_FALSE(writer);
  EXPECT_FALSE(DeleteFileW(path.c_str()));
  EXPECT_TRUE(ReadFile(held.get(), buffer, sizeof(buffer), &read, nullptr));
}

TEST(FileTrustTest, UnreadableOrMissingFileIsNotAvailable) {
  const std::wstring path = Trust(L"signed_a.exe");
  // Opened elsewhere without read sharing.
  const UniqueHandle exclusive(
      CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(exclusive);
  const std::wstring missing = Trust(L"missing.exe");
  for (const std::wstring& file : {path, missing, std::wstring()}) {
    TFileTrust trust(file);
    EXPECT_FALSE(trust.IsFileAviable());
    EXPECT_FALSE(trust.IsTrustVerify());
    EXPECT_EQ(static_cast<uint32_t>(trust.ErrorCode()), static_cast<uint32_t>(TRUST_E_NOSIGNATURE));
  }

  TFileTrust trust;
  for (HANDLE invalid : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE}) {
    EXPECT_FALSE(trust.Check(invalid));
    EXPECT_FALSE(trust.IsFileAviable());
    EXPECT_EQ(static_cast<uint32_t>(trust.ErrorCode()), static_cast<uint32_t>(TRUST_E_NOSIGNATURE));
  }
}

TEST(FileTrustTest, ResultOfAnEarlierCheckDoesNotCarryOver) {
  TFileTrust trust(Trust(L"signed_a.exe"));
  ASSERT_TRUE(trust.IsTrustVerify());
  EXPECT_FALSE(trust.Check(Trust(L"missing.exe")));
  EXPECT_FALSE(trust.IsFileAviable());
  EXPECT_EQ(static_cast<uint32_t>(trust.ErrorCode()), static_cast<uint32_t>(TRUST_E_NOSIGNATURE));
  EXPECT_TRUE(trust.Check(Trust(L"signed_a.exe")));
  EXPECT_FALSE(trust.Check(Trust(L"unsigned.exe")));
  EXPECT_TRUE(trust.IsFileAviable());
}

}  // namespace
