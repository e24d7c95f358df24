# Shared build helpers.
#
# korvex_tests(NAME SOURCES... LIBS lib...)
#   One GoogleTest executable per directory's tests, registered with CTest.
#   Tests run with their working directory set to the build directory of
#   the test, and know the source tree and the shared fixtures through
#   the KORVEX_SOURCE_DIR and KORVEX_FIXTURES_DIR definitions.
set(KORVEX_FIXTURES_DIR "${PROJECT_SOURCE_DIR}/../shared/fixtures" CACHE PATH "Reference fixtures made by other tools")

function(korvex_tests name)
  cmake_parse_arguments(KT "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${KT_SOURCES} ${KT_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${KT_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    KORVEX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KORVEX_BINARY_DIR="${PROJECT_BINARY_DIR}"
    KORVEX_FIXTURES_DIR="${KORVEX_FIXTURES_DIR}")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
