// The guards of function-local statics, defined by the stub itself.
//
// The compiler brackets the first initialisation of a local static with __cxa_guard_acquire and
// __cxa_guard_release. The runtime's own versions (guard.o) report a recursive initialisation by
// throwing, which links the whole exception machinery into a stub built without exceptions. These
// keep the same contract on a spin lock: one thread initialises, the others wait for it.
#include <windows.h>

#include <cxxabi.h>

#include <cstdlib>

namespace {

// Byte 0 of a guard is set once the object is initialised (the compiler's inline check reads it);
// the second 32-bit word holds the id of the thread that is initialising it, or 0.
char* InitialisedFlag(__cxxabiv1::__guard* guard) { return reinterpret_cast<char*>(guard); }
volatile LONG* Initialiser(__cxxabiv1::__guard* guard) {
  return reinterpret_cast<volatile LONG*>(reinterpret_cast<char*>(guard) + 4);
}
bool Initialised(__cxxabiv1::__guard* guard) { return __atomic_load_n(InitialisedFlag(guard), __ATOMIC_ACQUIRE) != 0; }

}  // namespace

namespace __cxxabiv1 {

extern "C" int __cxa_guard_acquire(__guard* guard) {
  const LONG self = static_cast<LONG>(GetCurrentThreadId());
  for (;;) {
    if (Initialised(guard)) return 0;
    const LONG initialiser = InterlockedCompareExchange(Initialiser(guard), self, 0);
    if (initialiser == 0) {
      if (!Initialised(guard)) return 1;  // this thread initialises it
      InterlockedExchange(Initialiser(guard), 0);
      return 0;
    }
    // The initialiser of an object reached that object again: there is no value to give it.
    if (initialiser == self) std::abort();
    SwitchToThread();
  }
}

extern "C" void __cxa_guard_release(__guard* guard) {
  __atomic_store_n(InitialisedFlag(guard), 1, __ATOMIC_RELEASE);
  InterlockedExchange(Initialiser(guard), 0);
}

extern "C" void __cxa_guard_abort(__guard* guard) { InterlockedExchange(Initialiser(guard), 0); }

}  // namespace __cxxabiv1
