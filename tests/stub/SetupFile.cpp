#include "SetupFile.h"

#include <sddl.h>

#include <fstream>
#include <iterator>

namespace stubtest {
namespace {

constexpr wchar_t kFolderName[] = L"6513270E-269E-4D37-B2A7-4DE452E6B438_gearwise";
constexpr wchar_t kSetupName[] = L"6513270E-269E-4D37-B2A7-4DE452E6B438_gearwise_setup.exe";

std::wstring TempFolder() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  return temp;
}

void RemoveTree(const std::wstring& path) {
  WIN32_FIND_DATAW data;
  const HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = data.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring child = path + L"\\" + name;
      if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        RemoveTree(child);
      else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveDirectoryW(child.c_str());
      else
        DeleteFileW(child.c_str());
    } while (FindNextFileW(find, &data));
    FindClose(find);
  }
  RemoveDirectoryW(path.c_str());
}

}  // namespace

std::wstring SetupFolder() { return TempFolder() + kFolderName; }

std::wstring SetupFile() { return SetupFolder() + L"\\" + kSetupName; }

bool MakeProtectedSetupFolder() {
  PSECURITY_DESCRIPTOR sd = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"O:BAD:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)",
                                                            SDDL_REVISION_1, &sd, nullptr))
    return false;
  SECURITY_ATTRIBUTES attributes{sizeof(attributes), sd, FALSE};
  const bool made = CreateDirectoryW(SetupFolder().c_str(), &attributes) != FALSE;
  LocalFree(sd);
  return made;
}

void RemoveSetupFolder() {
  RemoveTree(SetupFolder());
  // What the stub renamed aside: "<folder>.<pid>.<tick>.old".
  WIN32_FIND_DATAW data;
  const HANDLE find = FindFirstFileW((SetupFolder() + L".*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do RemoveTree(TempFolder() + data.cFileName);
  while (FindNextFileW(find, &data));
  FindClose(find);
}

bool WriteFileWithTime(const std::wstring& path, const std::string& data, long long epochSeconds) {
  const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(handle, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) && written == data.size();
  const unsigned long long ticks = (static_cast<unsigned long long>(epochSeconds) + 11644473600ull) * 10000000ull;
  const FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  ok = SetFileTime(handle, nullptr, nullptr, &time) && ok;
  CloseHandle(handle);
  return ok;
}

long long FileSize(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::string ReadLinuxFile(const std::string& path) {
  const std::wstring windowsPath = L"Z:" + std::wstring(path.begin(), path.end());
  std::ifstream file(windowsPath.c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace stubtest
