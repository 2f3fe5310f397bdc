# Fails when the stub's linker map shows a runtime part the stub is meant to do without:
#   cmake -DMAP=<gearwise-stub.map> -P CheckLinkMap.cmake
# winpthread: the threads are the Win32 layer's own (win32 thread model).
# mingw_pformat: the printf family (about 35 KiB with its float conversions); numbers are formatted
# by the project's own code.
# libgcc_eh, eh_personality, eh_throw: the exception unwinder and its support (about 40 KiB); the stub
# is built without exceptions, and a runtime file that throws or catches brings them back.
file(STRINGS "${MAP}" members REGEX "^[^ ].*\\.a\\(.*\\)$")
foreach(forbidden libwinpthread mingw_pformat "libgcc_eh\\.a" "\\(eh_personality\\.o\\)" "\\(eh_throw\\.o\\)")
  foreach(member IN LISTS members)
    if(member MATCHES "${forbidden}")
      message(FATAL_ERROR "${MAP}: the stub links ${member}; see the map's reference list for who asks for it")
    endif()
  endforeach()
endforeach()
