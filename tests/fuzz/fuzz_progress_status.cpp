// The full installer's status reports as the progress page shows them: any run of reports gives a
// status line of one line without outer blanks and a bar within 0..100.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Stub/Frame/ProgressStatus.h"
#include "Stub/InstallMessage.h"

namespace {

std::u16string Text(std::u16string_view key) { return std::u16string(key) + u" (%s)\r\nmore"; }

bool IsBlank(char16_t c) { return c <= u' '; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  stub::frame::TProgressPageState page;
  // Reports are cut from the input at each 0xFF byte; the byte after a cut is the engine's state.
  size_t start = 0;
  while (start < size) {
    size_t end = start;
    while (end < size && data[end] != 0xFF) ++end;
    std::vector<uint8_t> report(data + start, data + end);
    stub::frame::TInstallMessageRecord record;
    if (stub::ParseInstallStatus(report.data(), report.size(), record.message)) {
      record.installerState = end + 1 < size ? data[end + 1] % 6 : 1;
      page.InstallMessage(record, Text);
      const std::u16string& caption = page.StatusCaption();
      if (caption.find(u'\r') != std::u16string::npos) __builtin_trap();
      if (!caption.empty() && (IsBlank(caption.front()) || IsBlank(caption.back()))) __builtin_trap();
      if (page.Progress() < 0 || page.Progress() > 100) __builtin_trap();
    }
    start = end + 2;
  }
  return 0;
}
