# The test folders whose code is the same in the browser: the course model, its
# construction, the number text and the settings, built with emcc and run by Node
# (CMAKE_CROSSCOMPILING_EMULATOR, which scripts/web.sh passes). Needs GoogleTest built for
# the web: -DROLLWAY_WEB_GTEST=<folder of scripts/web-gtest.sh>; without it, no tests.
set(ROLLWAY_WEB_GTEST "" CACHE PATH "GoogleTest built by scripts/web-gtest.sh")
if(NOT ROLLWAY_WEB_GTEST)
  return()
endif()
if(NOT EXISTS "${ROLLWAY_WEB_GTEST}/.complete")
  message(FATAL_ERROR "ROLLWAY_WEB_GTEST must name a folder scripts/web-gtest.sh finished")
endif()
foreach(lib gtest gtest_main gmock)
  add_library(GTest::${lib} STATIC IMPORTED GLOBAL)
  set_target_properties(GTest::${lib} PROPERTIES
    IMPORTED_LOCATION "${ROLLWAY_WEB_GTEST}/lib/lib${lib}.a"
    INTERFACE_INCLUDE_DIRECTORIES "${ROLLWAY_WEB_GTEST}/include")
endforeach()

enable_testing()
include(cmake/TestFolder.cmake)
set(ROLLWAY_WEB_TEST_FOLDERS engine/math engine/platform engine/physics game/model game/construct)
foreach(folder IN LISTS ROLLWAY_WEB_TEST_FOLDERS)
  rollway_test_folder(${CMAKE_SOURCE_DIR}/tests/${folder} "")
  string(REPLACE "/" "_" target "test_${folder}")
  # The host's files as they are (tests/data, temporary folders), a heap that grows,
  # main()'s return as the exit status, and the game's WebGL 2 calls linked (never made).
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
                      -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
endforeach()
