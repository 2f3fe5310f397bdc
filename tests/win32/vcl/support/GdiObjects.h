#pragma once
// How many GDI objects this process holds, for leak checks over many repaints or menu pops.
#include <cstddef>

namespace vcltest {

// Windows answers GetGuiResources. Wine answers 0 there, so under Wine every handle value up to
// 0xFFFF is asked for its object type (Wine accepts a handle's index without its generation).
size_t CountGdiObjects();

}  // namespace vcltest
