// The runtime's exception helpers, defined by the stub itself.
//
// libstdc++ raises its standard-library errors through the std::__throw_* functions. Its own
// definitions (functexcept.o, system_error.o) build std::logic_error, std::system_error and their
// kin, which carry the old reference-counted string and its whole instantiation (close to 100 KB).
// The stub is built without exceptions and nothing in it could catch one: each of these failures
// (no memory, an index out of range, an empty std::function called) ends the process at once, as
// an exception with no handler would, without the unwinder's work.
#include <bits/functexcept.h>

#include <cstdlib>

namespace {

[[noreturn]] void Fail() { std::abort(); }

}  // namespace

namespace std {

void __throw_bad_alloc() { Fail(); }
void __throw_bad_array_new_length() { Fail(); }
void __throw_bad_cast() { Fail(); }
void __throw_bad_typeid() { Fail(); }
void __throw_bad_exception() { Fail(); }
void __throw_bad_function_call() { Fail(); }

void __throw_logic_error(const char*) { Fail(); }
void __throw_domain_error(const char*) { Fail(); }
void __throw_invalid_argument(const char*) { Fail(); }
void __throw_length_error(const char*) { Fail(); }
void __throw_out_of_range(const char*) { Fail(); }
void __throw_out_of_range_fmt(const char*, ...) { Fail(); }
void __throw_runtime_error(const char*) { Fail(); }
void __throw_range_error(const char*) { Fail(); }
void __throw_overflow_error(const char*) { Fail(); }
void __throw_underflow_error(const char*) { Fail(); }
void __throw_system_error(int) { Fail(); }

}  // namespace std
