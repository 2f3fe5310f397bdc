#include "Project/System/ConditionLimits.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace project::system {

namespace {

constexpr size_t kMinPasses = 64;
// The text and every value stay below a cap that grows with the text (memory, not time).
constexpr size_t kMinLength = size_t{1} << 20;
// Text positions are 32-bit.
constexpr size_t kMaxLength = std::numeric_limits<int32_t>::max() / 2;

size_t Scaled(size_t length, size_t factor, size_t base) {
  const size_t cap = std::numeric_limits<size_t>::max() / 2;
  return length > (cap - base) / factor ? cap : length * factor + base;
}

}  // namespace

TConditionLimits::TConditionLimits(size_t textLength)
    : passesLeft_(textLength / 4 + kMinPasses),
      workLeft_(kWorkBudget),
      maxLength_(std::min(Scaled(textLength, 16, kMinLength), kMaxLength)) {}

void TConditionLimits::CountPass() {
  if (passesLeft_ == 0) throw TConditionAborted{};
  --passesLeft_;
}

void TConditionLimits::CountWork(size_t units) {
  if (units > workLeft_) throw TConditionAborted{};
  workLeft_ -= units;
}

void TConditionLimits::CheckLength(size_t length) const {
  if (length > maxLength_) throw TConditionAborted{};
}

TConditionLimits::TNesting::TNesting(int& depth, int maxDepth) : depth_(depth) {
  if (depth_ >= maxDepth) throw TConditionAborted{};
  ++depth_;
}

}  // namespace project::system
