// The stub never prints: replacing the runtime's verbose terminate handler keeps its C++ name
// demangler (tens of kilobytes) out of the executable.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
