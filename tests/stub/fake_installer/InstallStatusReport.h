#pragma once
// The full installer's status report to the stub: WM_COPYDATA with dwData 77287 and the payload
//   offset 0, 1 byte   action (TInstallActionType ordinal)
//   offset 1, 1 byte   percentage
//   offset 2, 4 bytes  L, signed 32-bit little-endian: length of the status text in bytes
//   offset 6, L bytes  status text, UTF-16LE, no terminator
// Header only and free of Windows headers, so native tests can use it as well as the Win32 ones.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fake_installer {

inline constexpr std::uintptr_t kInstallStatusCopyDataKind = 77287;  // 0x12DE7

// TInstallActionType ordinals.
enum InstallAction : std::uint8_t {
  kPrepareInstall = 0,
  kDoneInstall = 1,
  kUninstall = 2,
  kInstall = 3,
  kPrepareDownload = 4,
  kDoneDownload = 5,
  kDownloading = 6,
};

struct InstallStatusReport {
  std::uint8_t action = kPrepareInstall;
  std::uint8_t percent = 0;
  std::u16string status;
  bool operator==(const InstallStatusReport&) const = default;
};

// A payload whose length field says declaredLength, followed by the given bytes of text (for
// malformed reports: a length beyond the text, an odd length, a negative one).
inline std::vector<std::uint8_t> EncodeInstallStatusRaw(std::uint8_t action, std::uint8_t percent,
                                                        std::int32_t declaredLength,
                                                        const std::vector<std::uint8_t>& textBytes) {
  std::vector<std::uint8_t> payload;
  payload.reserve(6 + textBytes.size());
  payload.push_back(action);
  payload.push_back(percent);
  const auto length = static_cast<std::uint32_t>(declaredLength);
  for (int shift = 0; shift < 32; shift += 8) payload.push_back(static_cast<std::uint8_t>(length >> shift));
  payload.insert(payload.end(), textBytes.begin(), textBytes.end());
  return payload;
}

inline std::vector<std::uint8_t> Utf16LeBytes(std::u16string_view text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() * 2);
  for (const char16_t c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  return bytes;
}

// A well-formed report: L is exactly the text's size in bytes (0 for an empty text).
inline std::vector<std::uint8_t> EncodeInstallStatus(const InstallStatusReport& report) {
  const auto text = Utf16LeBytes(report.status);
  return EncodeInstallStatusRaw(report.action, report.percent, static_cast<std::int32_t>(text.size()), text);
}

// The reports the fake full installer sends, in order: prepare, removal of an earlier version in
// quarters, installation in tenths with changing texts, done: 18 reports.
inline std::vector<InstallStatusReport> StandardReportSeries() {
  std::vector<InstallStatusReport> series;
  series.push_back({kPrepareInstall, 0, u"Preparing the installation"});
  for (int p = 0; p <= 100; p += 25)
    series.push_back({kUninstall, static_cast<std::uint8_t>(p), u"Removing Gearwise 1.9 \u2013 earlier version"});
  for (int p = 0; p <= 100; p += 10) {
    const char16_t* text = p < 40 ? u"Copying files" : p < 80 ? u"Registering components" : u"Creating shortcuts";
    series.push_back({kInstall, static_cast<std::uint8_t>(p), text});
  }
  series.push_back({kDoneInstall, 100, u"Installation complete"});
  return series;
}

}  // namespace fake_installer
