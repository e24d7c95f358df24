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

# korvex_fuzzer(NAME SOURCES... LIBS lib... [SEEDS path...] [OPTIONS flag...])
#   A libFuzzer target of the fuzz build (-DKORVEX_FUZZ=ON), part of the
#   target `fuzzers`. SEEDS are its first inputs: files and directories
#   (relative to the current source directory), by default its committed
#   seed corpus "corpus"; OPTIONS are the libFuzzer flags it always runs
#   with ("-max_len=65536"). Every fuzzer is listed in fuzzers.tsv of the
#   build directory (name, program, seeds separated by "|", flags), which
#   scripts/fuzz.sh reads.
function(korvex_fuzzer name)
  cmake_parse_arguments(KF "" "" "SOURCES;LIBS;SEEDS;OPTIONS" ${ARGN})
  if(NOT KF_SEEDS)
    set(KF_SEEDS corpus)
  endif()
  set(_seeds)
  foreach(_seed IN LISTS KF_SEEDS)
    get_filename_component(_path ${_seed} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT EXISTS ${_path})
      message(FATAL_ERROR "seed ${_path} of ${name} does not exist")
    endif()
    list(APPEND _seeds ${_path})
  endforeach()
  add_executable(${name} ${KF_SOURCES} ${KF_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${KF_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers ${name})
  list(JOIN _seeds "|" _seed_text)
  list(JOIN KF_OPTIONS " " _options)
  set_property(GLOBAL APPEND PROPERTY KORVEX_FUZZERS "${name}\t$<TARGET_FILE:${name}>\t${_seed_text}\t${_options}")
endfunction()

# Writes fuzzers.tsv once every fuzzer is known (the end of the top level).
function(korvex_fuzzer_list)
  get_property(_rows GLOBAL PROPERTY KORVEX_FUZZERS)
  list(JOIN _rows "\n" _content)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/fuzzers.tsv CONTENT "${_content}\n")
endfunction()
