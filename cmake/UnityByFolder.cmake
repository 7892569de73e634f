# ROLLWAY_UNITY compiles each folder's sources of a target as one unit: the standard
# library's, GoogleTest's, CLI11's and nlohmann-json's inline code is then compiled once per
# folder instead of once per file, which is most of the cost of a build with sanitizers.
# The sanitized build (scripts/test-sanitized.sh) is built so; the normal build stays file
# by file, so a missing #include still shows there.
#
# A whole folder is one unit, never a slice of one: adding a file changes no other folder's
# unit, and two files of one folder that define the same file-local name (in an anonymous
# namespace or static) fail at once, with the compiler naming both. Give such a name a
# more particular spelling, or share it through the folder's header.
option(ROLLWAY_UNITY "Compile each folder's sources of a target as one unit" ${ROLLWAY_SANITIZE})

function(rollway_unity_by_folder target)
  if(NOT ROLLWAY_UNITY)
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  foreach(src IN LISTS srcs)
    # Generated sources (the embedded assets, blank units) stay units of their own.
    if(NOT src MATCHES "\\.cpp$" OR src MATCHES "^${CMAKE_BINARY_DIR}/")
      continue()
    endif()
    get_filename_component(dir ${src} DIRECTORY)
    file(RELATIVE_PATH group ${CMAKE_SOURCE_DIR} ${dir})
    string(MAKE_C_IDENTIFIER "${target}_${group}" group)
    set_source_files_properties(${src} PROPERTIES UNITY_GROUP ${group})
  endforeach()
endfunction()
