#pragma once
// The download folder that only administrators can write: owner Administrators, a DACL granting full
// access to Administrators and SYSTEM alone, inherited by what is made inside and protected from
// the parent's. A folder is taken as protected only when it is a real directory (no link or
// junction) whose owner and DACL read back exactly as those of a folder freshly made with these
// rights on the same volume.
#include <windows.h>

#include <string>
#include <vector>

#include "Platform/FileSystem.h"
#include "UniqueHandle.h"

namespace win32 {

// "O:BA" owner, protected DACL, full access for BA and SY inherited by files and folders.
extern const wchar_t kProtectedFolderSddl[];

class ProtectedFolders {
 public:
  platform::FolderState Check(const std::u16string& path);
  bool Create(const std::u16string& path);
  bool Remove(const std::u16string& path);

 private:
  // The owner and DACL as this volume reads them back for a folder made with the protected rights.
  struct Reference {
    std::vector<BYTE> owner;
    std::vector<std::vector<BYTE>> aces;
    bool protectedDacl = false;
  };
  bool MatchesReference(HANDLE folder, const std::u16string& path);
  static bool ReadSecurity(HANDLE folder, Reference& security);

  // The folder last found protected, opened without delete sharing so that it cannot be renamed
  // away and replaced while the download uses it.
  UniqueHandle held_;
  std::u16string heldPath_;
};

}  // namespace win32
