/*
 * Maps the installer engine's file operations onto Win32 calls, and converts between FILETIME and
 * the core's day-based date-time. Folder checks, creation and removal go to ProtectedFolders.
 * OpenAppend opens or creates a file, puts its pointer at the end and hands the handle to
 * AppendFile. AppendFile can pin the last-write time, so that later writes do not move it. Hold
 * opens an existing file read-only and shares only reading.
 */
#include "Win32FileSystem.h"

#include <cmath>

#include "WideString.h"

namespace win32 {
namespace {

// FILETIME ticks of 100 ns per day: 24 × 3600 × 10,000,000 = 864,000,000,000.
constexpr double kTicksPerDay = 864000000000.0;
// Days from 1 January 1601 (FILETIME's epoch) to 30 December 1899 (the core's day zero).
constexpr double kDaysFrom1601To1899 = 109205.0;

class AppendFile : public platform::IAppendFile {
 public:
  explicit AppendFile(HANDLE handle) : handle_(handle) {}
  // Only the low 32 bits of the size, because the high part is not requested.
  uint32_t Size() const override { return GetFileSize(handle_.get(), nullptr); }
  bool Truncate() override {
    // Moves to the start and cuts the file there, which leaves it empty. The kept time is restored
    // even when the cut fails.
    const bool ok = SetFilePointer(handle_.get(), 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
                    SetEndOfFile(handle_.get()) != FALSE;
    RestoreKeptTime();
    return ok;
  }
  bool Write(const uint8_t* data, uint32_t size, uint32_t& written) override {
    DWORD done = 0;
    const bool ok = WriteFile(handle_.get(), data, size, &done, nullptr) != FALSE;
    written = done;
    RestoreKeptTime();
    return ok;
  }
  void Flush() override { FlushFileBuffers(handle_.get()); }
  void SetLastWriteTime(double utcDateTime) override {
    const FILETIME time = DateTimeToFileTime(utcDateTime);
    SetFileTime(handle_.get(), nullptr, nullptr, &time);
  }
  void KeepLastWriteTime(double utcDateTime) override {
    kept_ = DateTimeToFileTime(utcDateTime);
    keeping_ = true;
    SetFileTime(handle_.get(), nullptr, nullptr, &kept_);
    // All ones: later writes through this handle leave the time alone, and so does the close the
    // system makes when the process is killed.
    const FILETIME unchanged{0xFFFFFFFF, 0xFFFFFFFF};
    SetFileTime(handle_.get(), nullptr, nullptr, &unchanged);
  }

 private:
  // Wine ignores the all-ones time and moves the time on each write, so it is set again after each.
  void RestoreKeptTime() {
    if (keeping_) SetFileTime(handle_.get(), nullptr, nullptr, &kept_);
  }

  UniqueHandle handle_;
  FILETIME kept_{};
  bool keeping_ = false;
};

}  // namespace

double FileTimeToDateTime(const FILETIME& time) {
  const uint64_t ticks = (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  // Example: 109205 × 864e9 ticks gives 0.0 (30 December 1899); half a day more, 432e9 ticks,
  // gives 0.5.
  return static_cast<double>(ticks) / kTicksPerDay - kDaysFrom1601To1899;
}

FILETIME DateTimeToFileTime(double dateTime) {
  const double ticks = (dateTime + kDaysFrom1601To1899) * kTicksPerDay;
  // Dates before 1601 give ticks ≤ 0 and are clamped to 0. Otherwise the value is rounded to the
  // nearest tick rather than truncated.
  const uint64_t value = ticks <= 0 ? 0 : static_cast<uint64_t>(std::llround(ticks));
  FILETIME time;
  time.dwLowDateTime = static_cast<DWORD>(value);
  time.dwHighDateTime = static_cast<DWORD>(value >> 32);
  return time;
}

platform::FolderState Win32FileSystem::CheckProtectedFolder(const std::u16string& path) {
  return folders_.Check(path);
}

bool Win32FileSystem::CreateProtectedFolder(const std::u16string& path) { return folders_.Create(path); }

bool Win32FileSystem::RemoveFolder(const std::u16string& path) { return folders_.Remove(path); }

bool Win32FileSystem::Exists(const std::u16string& path) {
  // Any attributes mean that something exists at the path, whether a file or a folder.
  return GetFileAttributesW(W(path)) != INVALID_FILE_ATTRIBUTES;
}

bool Win32FileSystem::LastWriteTime(const std::u16string& path, double& utcDateTime) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(W(path), GetFileExInfoStandard, &data)) return false;
  utcDateTime = FileTimeToDateTime(data.ftLastWriteTime);
  return true;
}

bool Win32FileSystem::Delete(const std::u16string& path) { return DeleteFileW(W(path)) != FALSE; }

std::unique_ptr<platform::IAppendFile> Win32FileSystem::OpenAppend(const std::u16string& path) {
  // OPEN_ALWAYS creates a missing file. Read and write sharing lets other handles keep using the
  // file.
  UniqueHandle handle(CreateFileW(W(path), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle) return nullptr;
  // Writes start at the current end. On failure the UniqueHandle closes the file.
  if (SetFilePointer(handle.get(), 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER) return nullptr;
  // release hands ownership to AppendFile's own UniqueHandle, so the file is closed exactly once.
  return std::make_unique<AppendFile>(handle.release());
}

std::unique_ptr<platform::IHeldFile> Win32FileSystem::Hold(const std::u16string& path) {
  const HANDLE handle =
      CreateFileW(W(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileW reports failure as INVALID_HANDLE_VALUE, so the raw value is checked before it is
  // wrapped.
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<Win32HeldFile>(handle);
}

}  // namespace win32
