// Arbitrary UTF-16 file names through the stub's file-name parse.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Stub/uGlobals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string name(size / 2, u'\0');
  for (size_t i = 0; i < name.size(); ++i) name[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));

  const auto info = stub::ParseSetupFileName(name);
  // The device name is a prefix of the file name, and the index says whether there is one.
  if (info.setupNameErrorCode.size() > name.size() || name.compare(0, info.setupNameErrorCode.size(),
                                                                    info.setupNameErrorCode) != 0)
    std::abort();
  if (info.setupNameErrorCode.empty() != (info.deviceIndex == -1)) std::abort();
  if (info.deviceIndex < -1 || info.deviceIndex > 31) std::abort();
  return 0;
}
