#pragma once
// The engine's progress notifications and the full installer's status reports (WM_COPYDATA 77287).
#include <cstddef>
#include <cstdint>
#include <string>

namespace stub {

enum TInstallActionType : uint8_t {
  iatPrepareInstall,
  iatDoneInstall,
  iatUninstall,
  iatInstall,
  iatPrepareDownload,
  iatDoneDownload,
  iatDownloading,
};

struct TWMInstallMessage {
  TInstallActionType Action = iatPrepareInstall;
  uint8_t Percent = 0;
  std::u16string Status;  // only the full installer's reports carry a text
};

// Posted to the main window with each notification: wParam = Action | Percent << 8, lParam = 0.
inline constexpr uint32_t CM_INSTALLMESSAGE = 0xB003;
inline constexpr uintptr_t COPYDATA_INSTALL_STATUS = 77287;

inline uintptr_t InstallMessageWParam(const TWMInstallMessage& message) {
  return static_cast<uintptr_t>(message.Action) | (static_cast<uintptr_t>(message.Percent) << 8);
}

// Whether a WM_COPYDATA is the full installer's status report (then it is answered 1).
bool IsInstallStatusReport(uintptr_t dwData, uint32_t cbData, const void* lpData);

// Reads a status report's payload: Action (1 byte), Percent (1), L (signed 32-bit, little-endian),
// then L bytes of UTF-16LE text. False when it is shorter than 6 bytes, L runs past its end or the
// action is unknown; a percentage above 100 reads as 100.
bool ParseInstallStatus(const uint8_t* data, size_t size, TWMInstallMessage& message);

}  // namespace stub
