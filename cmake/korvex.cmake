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

# korvex_library(NAME [LIBS lib...] [TEST_LIBS lib...])
#   The library of the current directory: every *.cpp beside this
#   CMakeLists.txt (not in tests/). A directory without sources yet gives
#   an INTERFACE library so that others can already link it. The tests in
#   tests/*.cpp become NAME_tests, linked with the library, TEST_LIBS and
#   GoogleTest.
function(korvex_library name)
  cmake_parse_arguments(KL "" "" "LIBS;TEST_LIBS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(_srcs)
    add_library(${name} STATIC ${_srcs})
    target_link_libraries(${name} PUBLIC ${KL_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${KL_LIBS})
  endif()
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(_tests)
    korvex_tests(${name}_tests SOURCES ${_tests} LIBS ${name} ${KL_TEST_LIBS})
  endif()
endfunction()
