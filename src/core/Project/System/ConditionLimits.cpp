#include "Project/System/ConditionLimits.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace project::system {

namespace {

constexpr size_t kMinPasses = 64;
constexpr uint64_t kMinWork = uint64_t{16} << 20;
// The text and every value stay below a cap that grows with the text (memory, not time).
constexpr size_t kMinLength = size_t{1} << 20;
// Text positions are 32-bit.
constexpr size_t kMaxLength = std::numeric_limits<int32_t>::max() / 2;

size_t Scaled(size_t length, size_t factor, size_t base) {
  const size_t cap = std::numeric_limits<size_t>::max() / 2;
  return length > (cap - base) / factor ? cap : length * factor + base;
}

// A table with an IF block every few dozen characters costs about a thirtieth of its length squared;
// an eighth leaves room for denser ones, and short texts keep a small budget.
size_t WorkBudget(size_t textLength) {
  const uint64_t length = textLength;
  const uint64_t cap = TConditionLimits::kWorkBudget;
  if (length >= (uint64_t{1} << 32)) return static_cast<size_t>(cap);
  return static_cast<size_t>(std::min(cap, kMinWork + 64 * length + length * length / 8));
}

}  // namespace

TConditionLimits::TConditionLimits(size_t textLength)
    : passesLeft_(textLength / 4 + kMinPasses),
      workLeft_(WorkBudget(textLength)),
      maxLength_(std::min(Scaled(textLength, 16, kMinLength), kMaxLength)) {}

bool TConditionLimits::CountPass() {
  if (passesLeft_ == 0) aborted_ = true;
  if (aborted_) return false;
  --passesLeft_;
  return true;
}

bool TConditionLimits::CountWork(size_t units) {
  if (units > workLeft_) aborted_ = true;
  if (aborted_) return false;
  workLeft_ -= units;
  return true;
}

bool TConditionLimits::CheckLength(size_t length) {
  if (length > maxLength_) aborted_ = true;
  return !aborted_;
}

TConditionLimits::TNesting::TNesting(TConditionLimits& limits, int& depth, int maxDepth)
    : depth_(depth), entered_(!limits.aborted_ && depth < maxDepth) {
  if (entered_) {
    ++depth_;
  } else {
    limits.aborted_ = true;
  }
}

}  // namespace project::system
