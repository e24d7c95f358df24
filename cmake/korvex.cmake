# Shared build helpers.
#
# korvex_tests(NAME SOURCES... LIBS lib...)
#   One GoogleTest executable per directory's tests, registered with CTest.
#   Tests run with their working directory set to the build directory of
#   the test, and know the source tree and the shared fixtures through
#   the KORVEX_SOURCE_DIR and KORVEX_FIXTURES_DIR definitions.
set(KORVEX_FIXTURES_DIR "${PROJECT_SOURCE_DIR}/../shared/fixtures" CACHE PATH "Reference fixtures made by other tools")

# korvex_headers(TARGET PUBLIC|PRIVATE|INTERFACE DIR...)
#   Lets TARGET (and, PUBLIC or INTERFACE, every target that links it)
#   include the headers of each DIR (a source directory relative to the
#   repository root, its own files only: not its subdirectories) by their
#   path from the root, "platform/value/usual.h". There is no include root
#   for the whole tree: the build tree holds for each directory a tree of
#   links to its headers (include/<dir>/<dir>/*.h), and a target sees the
#   headers of the directories it declares and of the targets it links,
#   no others. A new header is linked when CMake runs again, which the
#   build does by itself.
function(korvex_headers target scope)
  foreach(_dir IN LISTS ARGN)
    string(REPLACE "/" "." _name "${_dir}")
    set(_root ${PROJECT_BINARY_DIR}/include/${_name})
    get_property(_done GLOBAL PROPERTY KORVEX_HEADERS_${_name} SET)
    if(NOT _done)
      set_property(GLOBAL PROPERTY KORVEX_HEADERS_${_name} TRUE)
      if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${_dir})
        message(FATAL_ERROR "korvex_headers(${target}): no directory ${_dir}")
      endif()
      file(GLOB _headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${_dir}
           ${PROJECT_SOURCE_DIR}/${_dir}/*.h ${PROJECT_SOURCE_DIR}/${_dir}/*.inc)
      file(REMOVE_RECURSE ${_root})
      file(MAKE_DIRECTORY ${_root}/${_dir})
      foreach(_header IN LISTS _headers)
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${_dir}/${_header} ${_root}/${_dir}/${_header} SYMBOLIC)
      endforeach()
    endif()
    target_include_directories(${target} ${scope} ${_root})
  endforeach()
endfunction()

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
#   CMakeLists.txt (not in tests/), with the directory's headers
#   (korvex_headers) for itself and whoever links it. A directory without
#   sources yet gives an INTERFACE library so that others can already link
#   it. The headers in tests/ (fixtures, fakes) become NAME_fixtures, an
#   INTERFACE library on NAME and TEST_LIBS that other directories' tests
#   can link too; the tests in tests/*.cpp become NAME_tests, linked with
#   the library, its fixtures, TEST_LIBS and GoogleTest.
function(korvex_library name)
  cmake_parse_arguments(KL "" "" "LIBS;TEST_LIBS" ${ARGN})
  file(RELATIVE_PATH _dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(_srcs)
    add_library(${name} STATIC ${_srcs})
    target_link_libraries(${name} PUBLIC ${KL_LIBS})
    korvex_headers(${name} PUBLIC ${_dir})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${KL_LIBS})
    korvex_headers(${name} INTERFACE ${_dir})
  endif()
  set(_test_libs ${name} ${KL_TEST_LIBS})
  file(GLOB _fixtures CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  if(_fixtures)
    add_library(${name}_fixtures INTERFACE)
    target_link_libraries(${name}_fixtures INTERFACE ${_test_libs})
    korvex_headers(${name}_fixtures INTERFACE ${_dir}/tests)
    list(APPEND _test_libs ${name}_fixtures)
  endif()
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(_tests)
    korvex_tests(${name}_tests SOURCES ${_tests} LIBS ${_test_libs})
  endif()
endfunction()

# korvex_fuzzer(NAME SOURCES... LIBS lib... [SEEDS path...] [OPTIONS flag...])
#   A libFuzzer target of the fuzz build (-DKORVEX_FUZZ=ON), part of the
#   target `fuzzers`. SEEDS are its first inputs: files and directories
#   (relative to the current source directory), by default its committed
#   seed corpus "corpus"; OPTIONS are the libFuzzer flags it always runs
#   with ("-max_len=65536"). Every fuzzer is listed in fuzzers.tsv of the
#   build directory (name, program, seeds separated by "|", flags), which
#   scripts/fuzz.sh reads. Every fuzzer links the shared test support
#   (tests/support/fuzz_support.h).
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
  target_link_libraries(${name} PRIVATE ${KF_LIBS} kx_testsupport)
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
