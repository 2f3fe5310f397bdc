#include "Stub/ReadPace.h"

#include <algorithm>

namespace stub {

uint32_t ReadPace::DirectRequest(uint32_t limit) const {
  const uint64_t request = std::min<uint64_t>(planned_, limit);
  return limit > 0 && request >= std::min(kDirectReadMin, limit) ? static_cast<uint32_t>(request) : 0;
}

uint32_t ReadPace::Request(uint32_t available, uint32_t limit) const {
  const uint64_t request = std::max<uint64_t>({planned_, available, 1});
  return static_cast<uint32_t>(std::min<uint64_t>(request, limit));
}

void ReadPace::Record(uint32_t requested, uint32_t got, uint64_t elapsedMicros) {
  // A read served from what was already buffered takes next to no time and says little about the
  // link; the doubling bound keeps such a read from planning a long wait for the next one.
  const uint64_t grown = 2 * static_cast<uint64_t>(requested);
  const uint64_t atRate = elapsedMicros == 0 ? grown : static_cast<uint64_t>(got) * kTargetMicros / elapsedMicros;
  planned_ = std::min(grown, atRate);
}

}  // namespace stub
