# Text and binary resources are kept as ordinary files in the repository and turned into
# resource-ready files at build time by tools/make_resource.py:
#   UTF16  - the UTF-8 source becomes UTF-16LE with a byte-order mark (how text resources are stored)
#   CRLF   - with UTF16: line ends become CR LF
#   PACK   - the result is stored as one zlib stream, to be listed under "<NAME>__C"
# gearwise_resource(<out-var> NAME <name> SOURCE <file> [UTF16] [CRLF] [PACK])
# appends to <out-var> a line of .rc text naming the generated file as an RCDATA resource.
function(gearwise_resource out_var)
  cmake_parse_arguments(R "UTF16;CRLF;PACK" "NAME;SOURCE" "" ${ARGN})
  set(args "")
  set(suffix "")
  if(R_UTF16)
    list(APPEND args --utf16)
  endif()
  if(R_CRLF)
    list(APPEND args --crlf)
  endif()
  if(R_PACK)
    list(APPEND args --pack)
    set(suffix "__C")
  endif()
  get_filename_component(src "${R_SOURCE}" ABSOLUTE)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/res/${R_NAME}${suffix}.bin")
  add_custom_command(OUTPUT "${out}"
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_resource.py ${args} "${src}" "${out}"
    DEPENDS "${src}" ${PROJECT_SOURCE_DIR}/tools/make_resource.py
    COMMENT "Resource ${R_NAME}${suffix}")
  set(${out_var} "${${out_var}}${R_NAME}${suffix} RCDATA \"${out}\"\n" PARENT_SCOPE)
  set_property(GLOBAL APPEND PROPERTY GEARWISE_RESOURCE_FILES "${out}")
endfunction()

# Writes the collected RCDATA lines into <rc_file> and makes <target> depend on the generated files.
function(gearwise_write_resources target rc_file lines)
  file(GENERATE OUTPUT "${rc_file}" CONTENT "${lines}")
  get_property(files GLOBAL PROPERTY GEARWISE_RESOURCE_FILES)
  add_custom_target(${target}_resource_files DEPENDS ${files})
  add_dependencies(${target} ${target}_resource_files)
  set_source_files_properties("${rc_file}" PROPERTIES OBJECT_DEPENDS "${files}")
endfunction()

# Compiles the .rc files (windres) and turns all their resources into one object for the linker,
# each distinct resource body stored once (tools/res_to_coff.py).
# gearwise_resource_object(<object> RC <file.rc>... INCLUDES <dir>... DEPENDS <file>...)
function(gearwise_resource_object object)
  cmake_parse_arguments(R "" "" "RC;INCLUDES;DEPENDS" ${ARGN})
  set(include_args "")
  foreach(dir ${R_INCLUDES})
    list(APPEND include_args -I ${dir})
  endforeach()
  set(res_files "")
  foreach(rc ${R_RC})
    get_filename_component(rc_name "${rc}" NAME_WE)
    set(res "${CMAKE_CURRENT_BINARY_DIR}/res/${rc_name}.res")
    add_custom_command(OUTPUT "${res}"
      COMMAND ${CMAKE_RC_COMPILER} -O res -DUNICODE -D_UNICODE ${include_args} "${rc}" "${res}"
      DEPENDS "${rc}" ${R_DEPENDS}
      COMMENT "Compiling resources ${rc_name}.rc"
      VERBATIM)
    list(APPEND res_files "${res}")
  endforeach()
  add_custom_command(OUTPUT "${object}"
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/res_to_coff.py --machine ${GEARWISE_WINDOWS_ARCH} "${object}" ${res_files}
    DEPENDS ${res_files} ${PROJECT_SOURCE_DIR}/tools/res_to_coff.py
    COMMENT "Resource object ${object}"
    VERBATIM)
endfunction()
