# Batches of library and test sources compiled as one unit (docs/testing.md, "Build and test
# time"): the includes are most of a source's compile time.
option(FERROLUNE_UNITY "Compile the libraries' and tests' sources in batches (unity build)" OFF)
set(FERROLUNE_UNITY_BATCH 8 CACHE STRING "Sources of one folder per unity batch")

# One static library per subsystem folder (or per tier of folders that call each other).
# Sources are picked up by glob so that adding a class pair needs no edit here;
# CONFIGURE_DEPENDS re-globs on build.
function(ferrolune_library name)
  set(_globs "")
  foreach(_dir ${ARGN})
    list(APPEND _globs "${_dir}/*.cpp" "${_dir}/*.c")
  endforeach()
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${_globs})
  if(_srcs)
    add_library(${name} STATIC ${_srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    if(FERROLUNE_UNITY)
      _fl_unity_batches(${name} "${_srcs}")
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
  endif()
endfunction()

# The unity batches of a library or test binary: the sources of one folder in name order,
# FERROLUNE_UNITY_BATCH to a batch. A source named in cmake/unity-alone.txt (file-local names that another source
# of its batch also defines) compiles alone and keeps its place, so that taking one out
# changes no other batch and the others still come from the compiler cache.
function(_fl_unity_batches target srcs)
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/unity-alone.txt _alone REGEX "^[^#]")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/unity-alone.txt)
  list(SORT srcs)
  set(_folder "")
  set(_n 0)
  foreach(_src ${srcs})
    file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${_src})
    get_filename_component(_dir ${_rel} DIRECTORY)
    if(NOT _dir STREQUAL _folder)
      set(_folder ${_dir})
      set(_n 0)
    endif()
    if(NOT _rel IN_LIST _alone)
      math(EXPR _batch "${_n} / ${FERROLUNE_UNITY_BATCH}")
      string(MAKE_C_IDENTIFIER "${_dir}_${_batch}" _group)
      set_source_files_properties(${_src} PROPERTIES UNITY_GROUP ${_group})
    endif()
    math(EXPR _n "${_n} + 1")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# Links `target` to `deps` (PUBLIC, or INTERFACE when the target has no sources yet).
function(ferrolune_link target)
  get_target_property(_t ${target} TYPE)
  if(_t STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${target} INTERFACE ${ARGN})
  else()
    target_link_libraries(${target} PUBLIC ${ARGN})
  endif()
endfunction()

# One test executable per subsystem folder under tests/. ctest runs it a suite per process
# (ferrolune_discover_tests); with PER_CASE, a case per process (for binaries whose cases are
# long, such as the end-to-end runs of the game binary, so that they spread over the cores).
# LONG <filter>: the GoogleTest filter of cases that take minutes; they get the ctest label
# "long" (docs/testing.md).
function(ferrolune_tests name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "PER_CASE" "LONG" "")
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT _srcs)
    return()
  endif()
  ferrolune_test_executable(${name} "${_srcs}" ${arg_UNPARSED_ARGUMENTS})
  if(arg_PER_CASE)
    ferrolune_discover_tests(${name} PER_CASE LONG "${arg_LONG}")
  else()
    ferrolune_discover_tests(${name})
  endif()
endfunction()

# A test executable from the sources given, linked to `deps` and the shared test pieces.
function(ferrolune_test_executable name srcs)
  add_executable(${name} ${srcs})
  if(FERROLUNE_UNITY)
    _fl_unity_batches(${name} "${srcs}")
  endif()
  target_link_libraries(${name} PRIVATE ${ARGN} fl_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  ferrolune_test_build_options(${name})
endfunction()

# Build cost of test sources (docs/testing.md, "Build time"): a test file's time goes into
# parsing GoogleTest and the standard headers and into optimising the expansions of its
# assertion macros, not into the code under test, which the libraries build with the preset's
# own flags. So every test target precompiles those headers once, and in the optimised
# presets test sources build unoptimised with line tables only (-g1: backtraces keep file
# and line).
function(ferrolune_test_build_options name)
  target_precompile_headers(${name} PRIVATE
    <gtest/gtest.h> <algorithm> <array> <cmath> <cstdint> <cstring> <filesystem> <fstream>
    <functional> <memory> <sstream> <string> <vector>)
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O0 -g1>)
endfunction()

# The environment every test gets.
# LP_NUM_THREADS: llvmpipe starts one rasteriser thread per core in every process that draws;
# with ctest running several picture tests at once that oversubscribes the machine many times
# over (a test binary's game run would hold 35 threads). Two threads per process keep the
# pictures the same and the machine responsive.
set(FERROLUNE_TEST_ENVIRONMENT
    "LP_NUM_THREADS=2;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;FERROLUNE_HEADLESS=1;XDG_DATA_HOME=${PROJECT_BINARY_DIR}/test-data-home;XDG_CACHE_HOME=${PROJECT_BINARY_DIR}/test-cache-home;FERROLUNE_TEST_ARTIFACTS=${PROJECT_BINARY_DIR}/test-artifacts")

# Registers each GoogleTest suite of `name` with ctest, one test per suite running the suite's
# cases in one process (docs/testing.md, "Build and test time": starting a test binary costs
# more than most of its cases). The suites are listed when ctest starts, once per build of the
# binary (cmake/SuiteTests.cmake), as "<binary>:<suite>". TEST_FILTER <filter> limits the suites.
# PER_CASE: a test per case instead, named "<suite>.<case>"; LONG <filter>: the cases that get
# the label "long".
function(ferrolune_discover_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "PER_CASE" "TEST_FILTER;LONG" "")
  set(_out "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
  set(_include "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
  # Suites are named after their binary ("tzsrc:CommandTest"): two binaries may hold suites of
  # the same name.
  string(REGEX REPLACE "^test_" "" _short "${name}")
  set(_prefix "${_short}:")
  if(arg_PER_CASE)
    set(_prefix "")
  endif()
  file(GENERATE OUTPUT "${_include}" CONTENT
"set(_bin [==[$<TARGET_FILE:${name}>]==])
set(_out [==[${_out}]==])
set(_env [==[${FERROLUNE_TEST_ENVIRONMENT}]==])
set(_filter [==[${arg_TEST_FILTER}]==])
set(_prefix [==[${_prefix}]==])
set(_per_case [==[${arg_PER_CASE}]==])
set(_long [==[${arg_LONG}]==])
set(_fixtures [==[${FERROLUNE_TEST_FIXTURES}]==])
set(_settings [==[${_include}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/SuiteTests.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_include}")
  # scripts/test-whole runs each long case in a process of its own beside the shards.
  if(arg_LONG)
    file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/${name}.long-filter" CONTENT "${arg_LONG}\n")
  endif()
endfunction()

