// The runtime's exception helpers, defined by the stub itself.
//
// libstdc++ raises its standard-library errors through the std::__throw_* functions. Its own
// definitions (functexcept.o, system_error.o) build std::logic_error, std::system_error and their
// kin, which carry the old reference-counted string and its whole instantiation (close to 100 KB).
// The stub never looks at these errors beyond "it failed", so every one that carries a message is
// raised as one small type derived from std::exception; the handlers catch std::exception. Those
// without a message keep their standard type (they live in the small language-support library).
#include <bits/functexcept.h>

#include <exception>
#include <new>
#include <typeinfo>

namespace {

class RuntimeFailure final : public std::exception {
 public:
  explicit RuntimeFailure(const char* what) noexcept : what_(what != nullptr ? what : "runtime failure") {}
  const char* what() const noexcept override { return what_; }

 private:
  const char* what_;  // the runtime passes string literals
};

[[noreturn]] void Fail(const char* what) { throw RuntimeFailure(what); }

}  // namespace

namespace std {

void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_bad_cast() { throw bad_cast(); }
void __throw_bad_typeid() { throw bad_typeid(); }
void __throw_bad_exception() { throw bad_exception(); }
void __throw_bad_function_call() { Fail("bad function call"); }

void __throw_logic_error(const char* what) { Fail(what); }
void __throw_domain_error(const char* what) { Fail(what); }
void __throw_invalid_argument(const char* what) { Fail(what); }
void __throw_length_error(const char* what) { Fail(what); }
void __throw_out_of_range(const char* what) { Fail(what); }
void __throw_out_of_range_fmt(const char* format, ...) { Fail(format); }
void __throw_runtime_error(const char* what) { Fail(what); }
void __throw_range_error(const char* what) { Fail(what); }
void __throw_overflow_error(const char* what) { Fail(what); }
void __throw_underflow_error(const char* what) { Fail(what); }
void __throw_system_error(int) { Fail("system error"); }

}  // namespace std
