# The compiler cache (ccache), set up so that a clone of the same commit in another folder
# compiles from what the first clone stored (CI builds a fresh clone right after the
# developer's own build; docs/testing.md, "Build and test time"):
#  - base_dir at the source root: ccache rewrites the absolute paths of a command line
#    (the source, include folders, the precompiled headers in the build folder) relative to
#    the build folder before hashing it;
#  - no folder in the hash (hash_dir off; -g would put the build folder in): the debug info
#    and __FILE__ name files relative to the source root instead (-ffile-prefix-map, below,
#    for every build), so an object stored by another clone is this one's;
#  - sloppiness pch_defines,time_macros: the only way ccache caches the objects that use
#    the test binaries' precompiled headers (it cannot see macros or time stamps through
#    them; ours hold neither);
#  - room for the default and tsan builds together (FERROLUNE_CCACHE_SIZE), unless the
#    cache's size was chosen in a ccache configuration.
# No compile definition may carry a folder (tests/support/SourcePaths.h says how the tests
# find theirs). Without ccache, or when its folder cannot be written or its disk is full,
# the build goes on without the cache, saying so in one line; a damaged entry is ccache's
# own affair (it checks each entry and compiles again).
#
# FERROLUNE_CCACHE=OFF builds without it; a CMAKE_<LANG>_COMPILER_LAUNCHER given on the
# command line wins.
option(FERROLUNE_CCACHE "Compile through ccache when it is installed and usable" ON)
set(FERROLUNE_CCACHE_SIZE "10G" CACHE STRING
    "ccache's max_size for this build when the ccache configuration sets none (holds the default and tsan builds)")

function(_fl_setup_ccache)
  if(NOT FERROLUNE_CCACHE OR CMAKE_CXX_COMPILER_LAUNCHER)
    return()
  endif()
  find_program(FERROLUNE_CCACHE_PROGRAM ccache)
  if(NOT FERROLUNE_CCACHE_PROGRAM)
    message(NOTICE "Compiler cache: ccache not found, building without it")
    return()
  endif()
  execute_process(COMMAND ${FERROLUNE_CCACHE_PROGRAM} --get-config cache_dir OUTPUT_VARIABLE _dir
                  RESULT_VARIABLE _rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT _rc EQUAL 0 OR _dir STREQUAL "")
    message(NOTICE "Compiler cache: ${FERROLUNE_CCACHE_PROGRAM} does not answer, building without it")
    return()
  endif()
  # ccache stops the compilation (and with it the build) when it cannot write its folder:
  # try what it will do, create the folder and a file in it.
  string(RANDOM LENGTH 12 _tag)
  set(_probe "${_dir}/.ferrolune-probe-${_tag}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E make_directory "${_dir}" RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_QUIET)
  if(_rc EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} -E touch "${_probe}" RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_QUIET)
  endif()
  file(REMOVE "${_probe}")
  if(NOT _rc EQUAL 0)
    message(NOTICE "Compiler cache: ${_dir} cannot be written, building without it")
    return()
  endif()
  # A full disk: ccache would compile on without storing, each compilation trying in vain.
  execute_process(COMMAND df -Pk "${_dir}" OUTPUT_VARIABLE _df RESULT_VARIABLE _rc ERROR_QUIET)
  if(_rc EQUAL 0 AND _df MATCHES "\n[^\n]* +[0-9]+ +[0-9]+ +([0-9]+) +[0-9]+%")
    if(CMAKE_MATCH_1 LESS 262144)
      message(NOTICE "Compiler cache: the disk of ${_dir} is full (${CMAKE_MATCH_1} KiB free), building without it")
      return()
    endif()
  endif()

  set(_env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros)
  # The size the cache is trimmed to: ccache's default (5 GB) holds less than the two builds.
  execute_process(COMMAND ${FERROLUNE_CCACHE_PROGRAM} --show-config OUTPUT_VARIABLE _config ERROR_QUIET)
  if(_config MATCHES "\\(default\\) max_size = ")
    list(APPEND _env CCACHE_MAXSIZE=${FERROLUNE_CCACHE_SIZE})
  endif()
  find_program(FERROLUNE_ENV_PROGRAM env REQUIRED)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${FERROLUNE_ENV_PROGRAM} ${_env} ${FERROLUNE_CCACHE_PROGRAM} PARENT_SCOPE)
  set(CMAKE_C_COMPILER_LAUNCHER ${FERROLUNE_ENV_PROGRAM} ${_env} ${FERROLUNE_CCACHE_PROGRAM} PARENT_SCOPE)
  message(STATUS "Compiler cache: ${FERROLUNE_CCACHE_PROGRAM} in ${_dir}")
endfunction()
_fl_setup_ccache()

# Objects name their files relative to the source root, in the debug info and in __FILE__
# alike, with or without the cache: an object does not depend on the folder the tree was
# cloned into. (A debugger started at the source root finds the files.)
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
