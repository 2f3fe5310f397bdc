# Cross-compilation to Windows with MinGW-w64, win32 thread model: the project's threads are the
# Win32 layer's own (Win32Threads), so no pthreads emulation library is linked in. GEARWISE_WINDOWS_ARCH is i686
# (the product) or x86_64 (only to run the Win32 tests on machines whose Wine cannot run 32-bit code).
set(CMAKE_SYSTEM_NAME Windows)
if(NOT DEFINED GEARWISE_WINDOWS_ARCH)
  set(GEARWISE_WINDOWS_ARCH i686)
endif()
set(CMAKE_SYSTEM_PROCESSOR ${GEARWISE_WINDOWS_ARCH})

set(triple ${GEARWISE_WINDOWS_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER   ${triple}-gcc-win32)
set(CMAKE_CXX_COMPILER ${triple}-g++-win32)
set(CMAKE_RC_COMPILER  ${triple}-windres)
# gcc-ar and gcc-ranlib index link-time-optimised objects in static libraries.
set(CMAKE_AR     ${triple}-gcc-ar-win32 CACHE FILEPATH "")
set(CMAKE_RANLIB ${triple}-gcc-ranlib-win32 CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every Win32 executable (tests included) runs on Linux through the project's Wine runner.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
