# Run by ctest before it runs anything (see ferrolune_discover_tests in Ferrolune.cmake):
# lists the test binary's GoogleTest suites, once per build of the binary, and adds one ctest
# test per suite that runs the suite's cases in one process, or, with _per_case, one ctest
# test per case ("<suite>.<case>").
#
# Set by the caller: _bin (the test binary), _out (the generated list of tests), _env (the
# environment of every test), _filter (a GoogleTest filter of the suites to run, or empty),
# _prefix (put before each suite's name), _per_case (1: a test per case), _long (a GoogleTest
# filter of cases labelled "long", or empty), _fixtures (the ctest fixtures every test needs,
# or empty), _settings (the file that set these; a newer one lists again).
#
# The environment is written whole into each test's properties: a list handed through
# gtest_discover_tests' PROPERTIES loses every variable after the first.
if(NOT EXISTS "${_bin}")
  add_test("${_prefix}NOT_BUILT" "${_bin}")
  return()
endif()
if(NOT EXISTS "${_out}" OR "${_bin}" IS_NEWER_THAN "${_out}" OR "${_settings}" IS_NEWER_THAN "${_out}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${_out}")
  # Lists the tests of a filter: suite lines start in the first column and end in '.',
  # perhaps followed by a comment naming a type parameter; their cases are indented, perhaps
  # followed by a comment naming a value parameter.
  function(_list_tests filter labels out)
    set(_args --gtest_list_tests)
    if(filter)
      list(APPEND _args "--gtest_filter=${filter}")
    endif()
    execute_process(COMMAND "${_bin}" ${_args} OUTPUT_VARIABLE _list RESULT_VARIABLE _rc
                    ERROR_VARIABLE _err TIMEOUT 60)
    if(NOT _rc EQUAL 0)
      message(FATAL_ERROR "listing the tests of ${_bin} failed (${_rc}):\n${_list}\n${_err}")
    endif()
    string(REPLACE ";" "\\;" _list "${_list}")
    string(REPLACE "\n" ";" _lines "${_list}")
    set(_script "")
    set(_suite "")
    foreach(_line IN LISTS _lines)
      if(_line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        set(_suite "${CMAKE_MATCH_1}")
        if(_per_case)
          continue()
        endif()
        set(_name "${_prefix}${_suite}")
        set(_filter_arg "--gtest_filter=${_suite}.*")
      elseif(_per_case AND _suite AND _line MATCHES "^  ([^ ]+)")
        set(_name "${_prefix}${_suite}.${CMAKE_MATCH_1}")
        set(_filter_arg "--gtest_filter=${_suite}.${CMAKE_MATCH_1}")
      else()
        continue()
      endif()
      string(APPEND _script
        "add_test([==[${_name}]==] [==[${_bin}]==] [==[${_filter_arg}]==])\n"
        "set_tests_properties([==[${_name}]==] PROPERTIES ENVIRONMENT [==[${_env}]==]${labels})\n")
    endforeach()
    set(${out} "${_script}" PARENT_SCOPE)
  endfunction()

  # A fresh build has no record of the tests' times, so ctest would start them in the order
  # of their numbers, and a case of minutes numbered late would run on alone at the end. The
  # long cases start first, then the other cases of a binary run a case per process (they
  # start the game), then the suites.
  # Every test gets the label "whole": scripts/test-whole runs its binary whole, so under CI
  # ctest leaves these tests out (-LE whole) and each test runs once (docs/testing.md).
  set(_needs "")
  if(_fixtures)
    set(_needs " FIXTURES_REQUIRED [==[${_fixtures}]==]")
  endif()
  set(_cost "${_needs} LABELS whole")
  if(_per_case)
    string(APPEND _cost " COST 10")
  endif()
  if(_long)
    # The long cases apart, with their label; the others without it.
    _list_tests("${_filter}-${_long}" "${_cost}" _script)
    _list_tests("${_long}" "${_needs} LABELS [==[long;whole]==] COST 1000" _long_script)
    string(APPEND _script "${_long_script}")
  else()
    _list_tests("${_filter}" "${_cost}" _script)
  endif()
  if(_script STREQUAL "")
    message(FATAL_ERROR "${_bin} lists no tests")
  endif()
  file(WRITE "${_out}" "${_script}")
endif()
include("${_out}")
