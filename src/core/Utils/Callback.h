#pragma once
// The project's callback types, in place of std::function.
//
// std::function gives every distinct functor a manager function (copy, destroy, type query) beside
// its call function, and every copy and destruction goes through that manager. Most of our handlers
// are captureless or capture `this` and a pointer or two, so:
//
// - util::TCallback<R(Args...)> owns its functor. A functor of at most two pointers that is
//   trivially copyable (a lambda capturing pointers, references or numbers, a function pointer) is
//   stored in place: copying the callback copies bytes and destroying it does nothing, so the functor
//   costs one call function and nothing else. Any other functor is moved to the heap once and shared,
//   reference-counted, by the callbacks copied from that one; sharing is safe because such a functor
//   must be callable as const (a `mutable` lambda with owned state must fit in place).
// - util::TFunctionRef<R(Args...)> refers to a functor owned by the caller, for a parameter that is
//   only called while the function it is passed to runs. Two pointers, trivially copyable.
//
// Calling an empty TCallback ends the process, as an uncaught exception would.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

namespace util {

template <typename Signature>
class TCallback;
template <typename Signature>
class TFunctionRef;

namespace callback_detail {

// A functor that cannot be stored in place, on the heap, with the count of callbacks sharing it.
struct TBox {
  std::atomic<int32_t> refs{1};
  void (*destroy)(TBox* box) noexcept;
};

template <typename F>
struct TBoxOf : TBox {
  explicit TBoxOf(F&& f) : functor(std::move(f)) { destroy = &Destroy; }
  static void Destroy(TBox* box) noexcept { delete static_cast<TBoxOf*>(box); }
  F functor;
};

void ReleaseBox(TBox* box) noexcept;
[[noreturn]] void CallEmpty() noexcept;

inline constexpr size_t kInlineSize = 2 * sizeof(void*);

template <typename F>
inline constexpr bool kStoredInPlace = sizeof(F) <= kInlineSize && alignof(F) <= alignof(void*) &&
                                       std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>;

// What every callback holds whatever its signature, so that copying, moving and destroying are the
// same code for all of them; only the call function's type depends on the signature.
class TStorage {
 public:
  TStorage(const TStorage& other) noexcept : FInvoke(other.FInvoke), FData(other.FData), FBox(other.FBox) {
    if (FBox) FBox->refs.fetch_add(1, std::memory_order_relaxed);
  }
  TStorage(TStorage&& other) noexcept : FInvoke(other.FInvoke), FData(other.FData), FBox(other.FBox) {
    other.FInvoke = nullptr;
    other.FBox = nullptr;
  }
  TStorage& operator=(const TStorage& other) noexcept { return *this = TStorage(other); }
  TStorage& operator=(TStorage&& other) noexcept;
  ~TStorage() {
    if (FBox) ReleaseBox(FBox);
  }

  explicit operator bool() const noexcept { return FInvoke != nullptr; }
  void Reset() noexcept { *this = TStorage(); }

 protected:
  using TAnyInvoke = void (*)();  // the typed call function, cast back by the callback that stored it

  TStorage() noexcept = default;

  template <typename F, bool kBoxed>
  auto& Functor() const noexcept {
    if constexpr (kBoxed)
      return static_cast<const TBoxOf<F>*>(FBox)->functor;
    else
      return *std::launder(reinterpret_cast<F*>(FData.bytes));
  }

  struct alignas(void*) TData {
    unsigned char bytes[kInlineSize];
  };
  TAnyInvoke FInvoke = nullptr;
  mutable TData FData{};  // a functor stored in place; mutable as std::function's call is const
  TBox* FBox = nullptr;   // or the shared heap copy
};

}  // namespace callback_detail

template <typename R, typename... Args>
class TCallback<R(Args...)> : private callback_detail::TStorage {
  using TStorage = callback_detail::TStorage;
  using TInvoke = R (*)(const TCallback& self, Args&&... args);
  template <typename F>
  static constexpr bool kCallable =
      !std::is_same_v<std::remove_cvref_t<F>, TCallback> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>;

 public:
  TCallback() noexcept = default;
  TCallback(std::nullptr_t) noexcept {}

  template <typename F, typename = std::enable_if_t<kCallable<F>>>
  TCallback(F&& f) {  // NOLINT: converts implicitly, as std::function does
    using Functor = std::decay_t<F>;
    if constexpr (std::is_pointer_v<std::remove_reference_t<F>>) {
      if (!f) return;  // a null function pointer makes an empty callback
    }
    constexpr bool kBoxed = !callback_detail::kStoredInPlace<Functor>;
    if constexpr (kBoxed) {
      static_assert(std::is_invocable_r_v<R, const Functor&, Args...>,
                    "a functor kept on the heap is shared between copies, so it must be callable as const");
      FBox = new callback_detail::TBoxOf<Functor>(Functor(std::forward<F>(f)));
    } else {
      ::new (static_cast<void*>(FData.bytes)) Functor(std::forward<F>(f));
    }
    TInvoke invoke = &Invoke<Functor, kBoxed>;
    FInvoke = reinterpret_cast<TAnyInvoke>(invoke);
  }

  TCallback& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  template <typename F, typename = std::enable_if_t<kCallable<F>>>
  TCallback& operator=(F&& f) {
    TStorage::operator=(TCallback(std::forward<F>(f)));
    return *this;
  }

  R operator()(Args... args) const {
    if (!FInvoke) callback_detail::CallEmpty();
    return reinterpret_cast<TInvoke>(FInvoke)(*this, std::forward<Args>(args)...);
  }

  using TStorage::operator bool;
  friend bool operator==(const TCallback& callback, std::nullptr_t) noexcept { return !callback; }

 private:
  template <typename F, bool kBoxed>
  static R Invoke(const TCallback& self, Args&&... args) {
    auto& functor = self.template Functor<F, kBoxed>();
    if constexpr (std::is_void_v<R>)
      functor(std::forward<Args>(args)...);
    else
      return functor(std::forward<Args>(args)...);
  }
};

template <typename R, typename... Args>
class TFunctionRef<R(Args...)> {
  template <typename F>
  static constexpr bool kCallable = !std::is_same_v<std::remove_cvref_t<F>, TFunctionRef> &&
                                    std::is_object_v<std::remove_reference_t<F>> &&
                                    std::is_invocable_r_v<R, std::remove_reference_t<F>&, Args...>;

 public:
  // The functor must outlive every call made through this reference.
  template <typename F, typename = std::enable_if_t<kCallable<F>>>
  TFunctionRef(F&& f) noexcept  // NOLINT: converts implicitly, as a parameter type
      : FObject(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        FInvoke(&Invoke<std::remove_reference_t<F>>) {}

  R operator()(Args... args) const { return FInvoke(FObject, std::forward<Args>(args)...); }

 private:
  template <typename F>
  static R Invoke(void* object, Args&&... args) {
    if constexpr (std::is_void_v<R>)
      (*static_cast<F*>(object))(std::forward<Args>(args)...);
    else
      return (*static_cast<F*>(object))(std::forward<Args>(args)...);
  }

  void* FObject;
  R (*FInvoke)(void* object, Args&&... args);
};

}  // namespace util
