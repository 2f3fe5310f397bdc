// std::make_shared's deleter tag, defined by the stub itself.
//
// A shared object made by make_shared finds its own storage by asking for the deleter of a tag.
// libstdc++ compares the tag's address first and calls this only when the address differs, to
// recognise the tag of code built with run-time type information. The stub has no such code
// (-fno-rtti throughout), so a different address is never the tag. The runtime's definition
// (shared_ptr.o) would bring its exception support with it.
#include <memory>

namespace std {

bool _Sp_make_shared_tag::_S_eq(const type_info&) noexcept { return false; }

}  // namespace std
