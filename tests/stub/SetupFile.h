#pragma once
// Where the stub keeps the full installer it downloads: a folder of its own under the temp folder,
// writable only by administrators. The tests plant partial files there as an earlier run would.
#include <windows.h>

#include <string>

namespace stubtest {

std::wstring SetupFolder();
std::wstring SetupFile();
// Makes the folder as the stub makes it (owner Administrators, only Administrators and SYSTEM).
bool MakeProtectedSetupFolder();
// Removes the setup file and the folder (and a folder renamed aside by the stub).
void RemoveSetupFolder();
// Writes a file with the given last-write time (seconds since 1970).
bool WriteFileWithTime(const std::wstring& path, const std::string& data, long long epochSeconds);
long long FileSize(const std::wstring& path);
// Reads a file of the Linux side through Wine's Z: drive.
std::string ReadLinuxFile(const std::string& path);

}  // namespace stubtest
