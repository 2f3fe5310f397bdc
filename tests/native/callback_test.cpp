// The project's callback types: what is stored in place and what is shared on the heap, empty
// callbacks, and a reference that calls the caller's own functor.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Utils/Callback.h"

namespace {

using util::TCallback;
using util::TFunctionRef;

int Twice(int value) { return 2 * value; }

TEST(CallbackTest, PassesArgumentsAndReturnsTheResult) {
  const TCallback<int(int)> fromFunction = Twice;
  EXPECT_EQ(fromFunction(21), 42);

  int base = 40;
  const TCallback<int(int)> fromLambda = [&base](int value) { return base + value; };
  base = 41;  // captured by reference
  EXPECT_EQ(fromLambda(1), 42);

  // Move-only arguments are forwarded, not copied.
  const TCallback<int(std::unique_ptr<int>)> takesOwnership = [](std::unique_ptr<int> p) { return *p; };
  EXPECT_EQ(takesOwnership(std::make_unique<int>(7)), 7);

  // A callback without a result accepts a functor that has one.
  int calls = 0;
  const TCallback<void()> discards = [&calls] { return ++calls; };
  discards();
  EXPECT_EQ(calls, 1);
}

TEST(CallbackTest, EmptyCallbacks) {
  int (*noFunction)(int) = nullptr;
  for (const TCallback<int(int)>& empty : {TCallback<int(int)>(), TCallback<int(int)>(nullptr),
                                            TCallback<int(int)>(noFunction)}) {
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
  }

  TCallback<void()> callback = [] {};
  EXPECT_TRUE(callback != nullptr);
  TCallback<void()> moved = std::move(callback);
  EXPECT_FALSE(callback);  // NOLINT(bugprone-use-after-move): a moved-from callback is empty
  EXPECT_TRUE(moved);
  moved = nullptr;
  EXPECT_FALSE(moved);
}

TEST(CallbackDeathTest, CallingAnEmptyCallbackEndsTheProcess) {
  const TCallback<void()> empty;
  EXPECT_DEATH(empty(), "");
}

TEST(CallbackTest, ACopyOfASmallFunctorHasItsOwnState) {
  // A mutable lambda of one number is stored in place: each copy counts for itself, as with
  // std::function.
  TCallback<int()> first = [count = 0]() mutable { return ++count; };
  EXPECT_EQ(first(), 1);
  TCallback<int()> second = first;
  EXPECT_EQ(second(), 2);
  EXPECT_EQ(second(), 3);
  EXPECT_EQ(first(), 2);
}

TEST(CallbackTest, AnOwnedCaptureLivesUntilTheLastCopyGoes) {
  auto state = std::make_shared<std::u16string>(u"kept");
  const std::weak_ptr<std::u16string> watch = state;
  {
    TCallback<std::u16string()> original = [state = std::move(state)] { return *state; };
    TCallback<std::u16string()> copy = original;
    TCallback<std::u16string()> assigned;
    assigned = copy;
    assigned = assigned;  // self-assignment keeps it
    original = nullptr;
    copy = [] { return std::u16string(u"other"); };
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(assigned(), u"kept");
    EXPECT_EQ(copy(), u"other");
    TCallback<std::u16string()> moved = std::move(assigned);
    EXPECT_EQ(moved(), u"kept");
  }
  EXPECT_TRUE(watch.expired());  // freed once, by the last holder (ASan reports a double free)
}

TEST(CallbackTest, AFunctorLargerThanTwoPointersIsKeptWhole) {
  const int64_t a = 1, b = 2, c = 3;
  const TCallback<int64_t()> sum = [a, b, c] { return a + b + c; };
  const TCallback<int64_t()> copy = sum;
  EXPECT_EQ(copy(), 6);
}

TEST(FunctionRefTest, CallsTheCallersFunctorItself) {
  int calls = 0;
  auto count = [&calls](int step) { calls += step; };
  const auto callTwice = [](TFunctionRef<void(int)> f) {
    f(1);
    f(2);
  };
  callTwice(count);
  EXPECT_EQ(calls, 3);

  // A mutable functor is called, not a copy of it.
  auto counter = [n = 0]() mutable { return ++n; };
  const TFunctionRef<int()> ref = counter;
  ref();
  EXPECT_EQ(counter(), 2);

  // A callback can be passed where a reference is taken.
  const TCallback<void(int)> callback = count;
  callTwice(callback);
  EXPECT_EQ(calls, 6);
}

}  // namespace
