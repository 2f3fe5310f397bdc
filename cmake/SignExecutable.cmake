# Signs a Windows executable in place with osslsigncode (Authenticode, SHA-256). Run with cmake -P:
#   -DFILE=<exe> -DCERT=<certificate chain> -DKEY=<private key> [-DPASSWORD_FILE=<file>]
#   [-DTIMESTAMP_URL=<RFC 3161 service>] [-DEXTRA_CERTS=<PEM>] [-DDESCRIPTION=<text>] [-DINFO_URL=<url>]
# On any failure the executable is deleted, so that no unsigned file is left where a signed one
# belongs, and the next build links and signs again.
find_program(OSSLSIGNCODE osslsigncode REQUIRED)
set(args sign -certs "${CERT}" -key "${KEY}" -h sha256)
if(PASSWORD_FILE)
  list(APPEND args -readpass "${PASSWORD_FILE}")  # the password never appears on a command line
endif()
if(EXTRA_CERTS)
  list(APPEND args -ac "${EXTRA_CERTS}")
endif()
if(DESCRIPTION)
  list(APPEND args -n "${DESCRIPTION}")
endif()
if(INFO_URL)
  list(APPEND args -i "${INFO_URL}")
endif()
if(TIMESTAMP_URL)
  list(APPEND args -ts "${TIMESTAMP_URL}")
endif()
set(signed "${FILE}.signed")
file(REMOVE "${signed}")
execute_process(COMMAND ${OSSLSIGNCODE} ${args} -in "${FILE}" -out "${signed}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  file(REMOVE "${FILE}" "${signed}")
  message(FATAL_ERROR "Signing ${FILE} failed:\n${output}")
endif()
file(RENAME "${signed}" "${FILE}")
get_filename_component(name "${FILE}" NAME)
message(STATUS "${name} signed with ${CERT}")
