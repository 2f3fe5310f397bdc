# Fails when the release stub carries a test hook: the StubDev values that only test builds may read.
# Run after linking: cmake -DSTUB=<exe> -P CheckNoTestHooks.cmake
file(READ "${STUB}" content HEX)
foreach(name AssumeNoAdminRights AttemptDelayMs OfferEnabled)
  # The names are UTF-16LE string literals in the executable.
  string(HEX "${name}" ascii)
  string(REGEX REPLACE "(..)" "\\100" utf16 "${ascii}")
  string(FIND "${content}" "${utf16}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${STUB} reads the test hook \"${name}\"; only builds with GEARWISE_TEST_HOOKS may")
  endif()
endforeach()
