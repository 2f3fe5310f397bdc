#include "Utils/Callback.h"

#include <cstdlib>

namespace util::callback_detail {

void ReleaseBox(TBox* box) noexcept {
  if (box->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) box->destroy(box);
}

TStorage& TStorage::operator=(TStorage&& other) noexcept {
  if (this == &other) return *this;
  TBox* const previous = FBox;
  FInvoke = other.FInvoke;
  FData = other.FData;
  FBox = other.FBox;
  other.FInvoke = nullptr;
  other.FBox = nullptr;
  // Released last: the functor let go may own what the new one came from.
  if (previous) ReleaseBox(previous);
  return *this;
}

// The stub is built without exceptions; an empty callback called is a programming error.
void CallEmpty() noexcept { std::abort(); }

}  // namespace util::callback_detail
