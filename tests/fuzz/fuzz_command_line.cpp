// Arbitrary command lines through the argument split, every option's scan and the switch format.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Brantwell/Project/CmdLineParams.h"
#include "Project/CmdParams.h"

namespace bp = brantwell::project;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Odd bytes stand alone, so plain ASCII inputs (quotes, blanks, slashes) stay easy to reach.
  std::u16string line;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF && i + 2 < size) {
      line.push_back(static_cast<char16_t>(data[i + 1] | (data[i + 2] << 8)));
      i += 2;
    } else {
      line.push_back(data[i]);
    }
  }

  const auto split = bp::SplitCommandLine(line);
  if (split.empty()) std::abort();
  for (size_t i = 1; i < split.size(); ++i) {
    // Arguments are never empty and never keep a double quote.
    if (split[i].empty() || split[i].find(u'"') != std::u16string::npos) std::abort();
  }

  bp::SetCommandLineSource([&line] { return line; });
  if (bp::ProcessArguments().size() + 1 != split.size()) std::abort();
  for (int i = cpHideTrayIcon; i <= cpDebug; ++i) {
    const auto param = static_cast<TCmdParams>(i);
    std::u16string value;
    const bool exists = CmdLineParams::ParseStringParam(param, value);
    if (!exists && !value.empty()) std::abort();
    // A formatted switch always reads back as the value it was given.
    std::u16string readBack;
    if (!bp::ParseStringParam({CmdLineParams::GetAsString(param, value)}, CmdLineParams::GetParamName(param),
                              readBack) ||
        readBack != value)
      std::abort();
    if (CmdLineParams::GetAsString(param).empty()) std::abort();
  }
  std::u16string positional;
  bp::ParseStringParam(bp::ProcessArguments(), u"", positional);
  bp::SetCommandLineSource(nullptr);
  return 0;
}
