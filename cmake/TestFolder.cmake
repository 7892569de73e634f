include(GoogleTest)

# One test executable for the folder `dir` under tests/ (test_<folder>_<sub>), each test a
# ctest entry. `binary` is the game program the tests may start.
function(rollway_test_folder dir binary)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" "_" target "test_${rel}")
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_executable(${target} ${srcs})
  target_compile_options(${target} PRIVATE ${ROLLWAY_WARNINGS})
  rollway_unity_by_folder(${target})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE rollway_app GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    ROLLWAY_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
    ROLLWAY_BINARY="${binary}")
  # Parameterised cases are named by their generators (tests/TestNames.h); the printed
  # value would be the case's raw bytes.
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES PROPERTIES TIMEOUT 600)
endfunction()
