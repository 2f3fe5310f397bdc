#pragma once
// The files the installer engine keeps: the partial download it appends to, and the finished file it
// holds open against changes while it is checked and started.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// A file opened for reading and writing, positioned at its end.
class IAppendFile {
 public:
  virtual ~IAppendFile() = default;
  virtual uint32_t Size() const = 0;
  // Empties the file and moves to its start.
  virtual bool Truncate() = 0;
  // False on a failed write; written receives what was written.
  virtual bool Write(const uint8_t* data, uint32_t size, uint32_t& written) = 0;
  virtual void Flush() = 0;
  // The last-write time as a UTC date-time (days since 30 December 1899); errors ignored.
  virtual void SetLastWriteTime(double utcDateTime) = 0;
  // Sets the last-write time and keeps it there while the file is written or truncated through this
  // object, also when the process ends without closing it; errors ignored.
  virtual void KeepLastWriteTime(double utcDateTime) = 0;
};

// A file held open for reading, while nobody else may write, rename or delete it.
class IHeldFile {
 public:
  virtual ~IHeldFile() = default;
};

// What stands at the path of the download folder.
enum class FolderState {
  Missing,
  Protected,    // a real directory whose owner and access rights are exactly the protected ones
  Unprotected,  // anything else: other rights, a link or junction, a file
};

class IFileSystem {
 public:
  virtual ~IFileSystem() = default;
  // The download folder is writable only by administrators and the system. A folder found protected
  // is kept from being renamed or deleted for as long as this object lives.
  virtual FolderState CheckProtectedFolder(const std::u16string& path) = 0;
  // Creates the folder with the protected rights; false when it exists or cannot be made.
  virtual bool CreateProtectedFolder(const std::u16string& path) = 0;
  // Takes whatever stands at the path out of the way without following links (a link itself or an
  // empty folder is removed, anything else renamed aside); false when it stays.
  virtual bool RemoveFolder(const std::u16string& path) = 0;
  virtual bool Exists(const std::u16string& path) = 0;
  // The last-write time as a UTC date-time; false when the file cannot be read.
  virtual bool LastWriteTime(const std::u16string& path, double& utcDateTime) = 0;
  virtual bool Delete(const std::u16string& path) = 0;
  // Opens or creates the file for appending; null on failure.
  virtual std::unique_ptr<IAppendFile> OpenAppend(const std::u16string& path) = 0;
  // Opens an existing file sharing only reading; null on failure.
  virtual std::unique_ptr<IHeldFile> Hold(const std::u16string& path) = 0;
};

}  // namespace platform
