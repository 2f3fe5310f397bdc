# zlib as the target ZLIB::ZLIB.
#
# Native builds take the system's library. Windows builds compile Debian's zlib sources (unpacked by
# scripts/install-deps.sh into build/third-party/zlib) with the stub's own flags: size-optimised, a
# section per function and, for the release stub, link-time optimised with the rest of the code. So
# the stub links only what it calls (inflate and Adler-32), where the prebuilt archive brought whole
# objects built for speed. gzip decoding is left out (NO_GZIP): the stub inflates zlib streams only,
# and without it inflate does not call crc32. The library keeps the compressor and crc32 for the
# test programs (screenshots are written as PNG).
if(NOT WIN32)
  find_package(ZLIB REQUIRED)
  return()
endif()

set(GEARWISE_ZLIB_SOURCE_DIR "${PROJECT_SOURCE_DIR}/build/third-party/zlib" CACHE PATH
    "zlib's sources for the Windows builds (Debian source package zlib, fetched by scripts/install-deps.sh)")
if(NOT EXISTS "${GEARWISE_ZLIB_SOURCE_DIR}/inflate.c")
  message(FATAL_ERROR "zlib's sources are not in ${GEARWISE_ZLIB_SOURCE_DIR}: run scripts/install-deps.sh "
                      "(or make deps), which unpacks Debian's source package there")
endif()

# The public headers get a folder of their own, so that zlib's private headers (zutil.h, crc32.h…)
# never shadow anything else.
set(zlib_include_dir ${CMAKE_BINARY_DIR}/third_party/zlib/include)
foreach(header zlib.h zconf.h)
  configure_file(${GEARWISE_ZLIB_SOURCE_DIR}/${header} ${zlib_include_dir}/${header} COPYONLY)
endforeach()

set(zlib_sources)
foreach(name adler32 compress crc32 deflate inffast inflate inftrees trees zutil)
  list(APPEND zlib_sources ${GEARWISE_ZLIB_SOURCE_DIR}/${name}.c)
endforeach()
add_library(gearwise_zlib STATIC ${zlib_sources})
target_compile_definitions(gearwise_zlib PRIVATE NO_GZIP)
target_include_directories(gearwise_zlib SYSTEM PUBLIC ${zlib_include_dir})
add_library(ZLIB::ZLIB ALIAS gearwise_zlib)
