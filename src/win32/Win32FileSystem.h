#pragma once
// The installer engine's files on disk.
#include <windows.h>

#include "Platform/FileSystem.h"
#include "ProtectedFolder.h"
#include "UniqueHandle.h"

namespace win32 {

// FILETIME (UTC) and the core's date-time (days since 30 December 1899).
double FileTimeToDateTime(const FILETIME& time);
FILETIME DateTimeToFileTime(double dateTime);

// Held open for reading with only reading shared: nobody can write, rename or delete the file.
class Win32HeldFile : public platform::IHeldFile {
 public:
  explicit Win32HeldFile(HANDLE handle) : handle_(handle) {}
  HANDLE Handle() const { return handle_.get(); }

 private:
  UniqueHandle handle_;
};

class Win32FileSystem : public platform::IFileSystem {
 public:
  platform::FolderState CheckProtectedFolder(const std::u16string& path) override;
  bool CreateProtectedFolder(const std::u16string& path) override;
  bool RemoveFolder(const std::u16string& path) override;
  bool Exists(const std::u16string& path) override;
  bool LastWriteTime(const std::u16string& path, double& utcDateTime) override;
  bool Delete(const std::u16string& path) override;
  std::unique_ptr<platform::IAppendFile> OpenAppend(const std::u16string& path) override;
  std::unique_ptr<platform::IHeldFile> Hold(const std::u16string& path) override;

 private:
  ProtectedFolders folders_;
};

}  // namespace win32
