#include "ProtectedFolder.h"

#include <aclapi.h>
#include <sddl.h>

#include "Project/System/Utils.h"
#include "WideString.h"

namespace win32 {
namespace {

// Frees what the security functions allocate with LocalAlloc.
struct LocalMemory {
  HLOCAL memory = nullptr;
  ~LocalMemory() { LocalFree(memory); }
};

bool CreateWithProtectedRights(const std::u16string& path) {
  LocalMemory descriptor;
  PSECURITY_DESCRIPTOR sd = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kProtectedFolderSddl, SDDL_REVISION_1, &sd, nullptr))
    return false;
  descriptor.memory = sd;
  SECURITY_ATTRIBUTES attributes{sizeof(attributes), sd, FALSE};
  return CreateDirectoryW(W(path), &attributes) != FALSE;
}

// The folder itself, never what a link at its place points to.
UniqueHandle OpenFolder(const std::u16string& path, DWORD share) {
  return UniqueHandle(CreateFileW(W(path), READ_CONTROL | FILE_READ_ATTRIBUTES, share, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

bool IsRealDirectory(DWORD attributes) {
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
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

bool ProtectedFolders::MatchesReference(HANDLE folder, const std::u16string& path) {
  // Made beside the folder, so on the same volume, and removed at once.
  const std::u16string probePath = path + u"." + project::utils::ToDecimal(GetCurrentProcessId()) + u".check";
  RemoveDirectoryW(W(probePath));
  if (!CreateWithProtectedRights(probePath)) return false;
  Reference expected;
  bool read = false;
  {
    const UniqueHandle probe = OpenFolder(probePath, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    read = probe && ReadSecurity(probe.get(), expected);
  }
  RemoveDirectoryW(W(probePath));
  Reference actual;
  return read && ReadSecurity(folder, actual) && actual.owner == expected.owner && actual.aces == expected.aces &&
         actual.protectedDacl == expected.protectedDacl;
}

platform::FolderState ProtectedFolders::Check(const std::u16string& path) {
  if (GetFileAttributesW(W(path)) == INVALID_FILE_ATTRIBUTES) {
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

bool ProtectedFolders::Create(const std::u16string& path) { return CreateWithProtectedRights(path); }

bool ProtectedFolders::Remove(const std::u16string& path) {
  if (path == heldPath_) {
    held_.reset();
    heldPath_.clear();
  }
  const DWORD attributes = GetFileAttributesW(W(path));
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  // A link or junction is removed itself, never what it points to; so is an empty folder.
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? RemoveDirectoryW(W(path)) != FALSE
                                                   : DeleteFileW(W(path)) != FALSE)
    return true;
  // A folder with contents is renamed aside whole: going through it could follow links planted in it.
  const std::u16string aside = path + u"." + project::utils::ToDecimal(GetCurrentProcessId()) + u"." +
                               project::utils::ToDecimal(GetTickCount()) + u".old";
  return MoveFileExW(W(path), W(aside), 0) != FALSE;
}

}  // namespace win32
