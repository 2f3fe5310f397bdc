#include "Stub/InstallMessage.h"

namespace stub {

bool IsInstallStatusReport(uintptr_t dwData, uint32_t cbData, const void* lpData) {
  return lpData != nullptr && cbData >= 1 && cbData != 0xFFFFFFFFu && dwData == COPYDATA_INSTALL_STATUS;
}

bool ParseInstallStatus(const uint8_t* data, size_t size, TWMInstallMessage& message) {
  message = TWMInstallMessage();
  if (data == nullptr || size < 6) return false;
  // Another program's bytes: an action the stub does not know is not passed on, and a percentage
  // never exceeds 100, so that no handler or tooltip sees a value outside its range.
  if (data[0] > iatDownloading) return false;
  message.Action = static_cast<TInstallActionType>(data[0]);
  message.Percent = data[1] > 100 ? 100 : data[1];
  const int32_t length = static_cast<int32_t>(static_cast<uint32_t>(data[2]) | static_cast<uint32_t>(data[3]) << 8 |
                                              static_cast<uint32_t>(data[4]) << 16 |
                                              static_cast<uint32_t>(data[5]) << 24);
  if (length > 0 && static_cast<uint64_t>(length) > size - 6) {
    message = TWMInstallMessage();
    return false;
  }
  if (length > 0) {
    const size_t characters = static_cast<size_t>(length) / 2;
    message.Status.resize(characters);
    for (size_t i = 0; i < characters; ++i)
      message.Status[i] = static_cast<char16_t>(data[6 + 2 * i] | data[7 + 2 * i] << 8);
  }
  return true;
}

}  // namespace stub
