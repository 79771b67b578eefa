# Run by ctest before it runs anything (see ferrolune_discover_suites in Ferrolune.cmake):
# lists the test binary's GoogleTest suites, once per build of the binary, and adds one ctest
# test per suite that runs the suite's cases in one process.
#
# Set by the caller: _bin (the test binary), _out (the generated list of tests), _env (the
# environment of every test), _filter (a GoogleTest filter of the suites to run, or empty),
# _prefix (put before each suite's name), _settings (the file that set these; a newer one
# lists again).
if(NOT EXISTS "${_bin}")
  add_test("${_prefix}NOT_BUILT" "${_bin}")
  return()
endif()
if(NOT EXISTS "${_out}" OR "${_bin}" IS_NEWER_THAN "${_out}" OR "${_settings}" IS_NEWER_THAN "${_out}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${_out}")
  set(_args --gtest_list_tests)
  if(_filter)
    list(APPEND _args "--gtest_filter=${_filter}")
  endif()
  execute_process(COMMAND "${_bin}" ${_args} OUTPUT_VARIABLE _list RESULT_VARIABLE _rc
                  ERROR_VARIABLE _err TIMEOUT 60)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "listing the tests of ${_bin} failed (${_rc}):\n${_list}\n${_err}")
  endif()
  string(REPLACE ";" "\\;" _list "${_list}")
  string(REPLACE "\n" ";" _lines "${_list}")
  set(_script "")
  foreach(_line IN LISTS _lines)
    # Suite lines start in the first column and end in '.', perhaps followed by a comment
    # naming a type parameter; the cases under them are indented.
    if(_line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(_suite "${CMAKE_MATCH_1}")
      string(APPEND _script
        "add_test([==[${_prefix}${_suite}]==] [==[${_bin}]==] [==[--gtest_filter=${_suite}.*]==])\n"
        "set_tests_properties([==[${_prefix}${_suite}]==] PROPERTIES ENVIRONMENT [==[${_env}]==])\n")
    endif()
  endforeach()
  if(_script STREQUAL "")
    message(FATAL_ERROR "${_bin} lists no test suites:\n${_list}")
  endif()
  file(WRITE "${_out}" "${_script}")
endif()
include("${_out}")
