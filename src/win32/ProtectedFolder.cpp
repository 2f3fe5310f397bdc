#include "ProtectedFolder.h"

#include <aclapi.h>
#include <sddl.h>

namespace win32 {
namespace {

// Frees what the security functions allocate with LocalAlloc.
struct LocalMemory {
  HLOCAL memory = nullptr;
  ~LocalMemory() { LocalFree(memory); }
};

bool CreateWithProtectedRights(const std::wstring& path) {
  LocalMemory descriptor;
  PSECURITY_DESCRIPTOR sd = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kProtectedFolderSddl, SDDL_REVISION_1, &sd, nullptr))
    return false;
  descriptor.memory = sd;
  SECURITY_ATTRIBUTES attributes{sizeof(attributes), sd, FALSE};
  return CreateDirectoryW(path.c_str(), &attributes) != FALSE;
}

// The folder itself, never what a link at its place points to.
UniqueHandle OpenFolder(const std::wstring& path, DWORD share) {
  return UniqueHandle(CreateFileW(path.c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES, share, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

bool IsRealDirectory(DWORD attributes) {
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// Decimal digits written by hand: std::to_wstring would link the runtime's whole printf family.
std::wstring Decimal(DWORD value) {
  wchar_t digits[10];
  size_t at = sizeof(digits) / sizeof(digits[0]);
  do {
    digits[--at] = static_cast<wchar_t>(L'0' + value % 10);
    value /= 10;
  } while (value != 0);
  return std::wstring(digits + at, digits + sizeof(digits) / sizeof(digits[0]));
}

}  // namespace

const wchar_t kProtectedFolderSddl[] = L"O:BAD:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)";

bool ProtectedFolders::ReadSecurity(HANDLE folder, Reference& security) {
  PSID owner = nullptr;
  PACL dacl = nullptr;
  LocalMemory descriptor;
  PSECURITY_DESCRIPTOR sd = nullptr;
  if (GetSecurityInfo(folder, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                      nullptr, &dacl, nullptr, &sd) != ERROR_SUCCESS)
    return false;
  descriptor.memory = sd;
  // No DACL at all grants everyone everything.
  if (!owner || !IsValidSid(owner) || !dacl) return false;
  const auto* ownerBytes = static_cast<const BYTE*>(owner);
  security.owner.assign(ownerBytes, ownerBytes + GetLengthSid(owner));
  security.aces.clear();
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    void* ace = nullptr;
    if (!GetAce(dacl, i, &ace)) return false;
    const auto* bytes = static_cast<const BYTE*>(ace);
    security.aces.emplace_back(bytes, bytes + static_cast<const ACE_HEADER*>(ace)->AceSize);
  }
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  if (!GetSecurityDescriptorControl(sd, &control, &revision)) return false;
  security.protectedDacl = (control & SE_DACL_PROTECTED) != 0;
  return true;
}

bool ProtectedFolders::MatchesReference(HANDLE folder, const std::wstring& path) {
  // Made beside the folder, so on the same volume, and removed at once.
  const std::wstring probePath = path + L"." + Decimal(GetCurrentProcessId()) + L".check";
  RemoveDirectoryW(probePath.c_str());
  if (!CreateWithProtectedRights(probePath)) return false;
  Reference expected;
  bool read = false;
  {
    const UniqueHandle probe = OpenFolder(probePath, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    read = probe && ReadSecurity(probe.get(), expected);
  }
  RemoveDirectoryW(probePath.c_str());
  Reference actual;
  return read && ReadSecurity(folder, actual) && actual.owner == expected.owner && actual.aces == expected.aces &&
         actual.protectedDacl == expected.protectedDacl;
}

platform::FolderState ProtectedFolders::Check(const std::wstring& path) {
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? platform::FolderState::Missing
                                                                          : platform::FolderState::Unprotected;
  }
  // Kept open without delete sharing from here on: what is checked is what stays at the path.
  UniqueHandle folder = OpenFolder(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
  BY_HANDLE_FILE_INFORMATION information{};
  if (!folder || !GetFileInformationByHandle(folder.get(), &information) ||
      !IsRealDirectory(information.dwFileAttributes) || !MatchesReference(folder.get(), path))
    return platform::FolderState::Unprotected;
  held_ = std::move(folder);
  heldPath_ = path;
  return platform::FolderState::Protected;
}

bool ProtectedFolders::Create(const std::wstring& path) { return CreateWithProtectedRights(path); }

bool ProtectedFolders::Remove(const std::wstring& path) {
  if (path == heldPath_) {
    held_.reset();
    heldPath_.clear();
  }
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  // A link or junction is removed itself, never what it points to; so is an empty folder.
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? RemoveDirectoryW(path.c_str()) != FALSE
                                                   : DeleteFileW(path.c_str()) != FALSE)
    return true;
  // A folder with contents is renamed aside whole: going through it could follow links planted in it.
  const std::wstring aside = path + L"." + Decimal(GetCurrentProcessId()) + L"." +
                             Decimal(GetTickCount()) + L".old";
  return MoveFileExW(path.c_str(), aside.c_str(), 0) != FALSE;
}

}  // namespace win32
