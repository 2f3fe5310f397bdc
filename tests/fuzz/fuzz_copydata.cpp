// The full installer's status report as it arrives in a WM_COPYDATA: any bytes must parse or be
// refused without reading past the end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Stub/InstallMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the given size, so that ASan sees any read past the end.
  std::vector<uint8_t> copy(data, data + size);
  stub::TWMInstallMessage message;
  if (stub::IsInstallStatusReport(77287, static_cast<uint32_t>(size), copy.empty() ? nullptr : copy.data()) &&
      stub::ParseInstallStatus(copy.data(), copy.size(), message)) {
    if (message.Status.size() * 2 + 6 > size) __builtin_trap();
    if (message.Action > stub::iatDownloading || message.Percent > 100) __builtin_trap();
  }
  return 0;
}
