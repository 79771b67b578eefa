# No compile definition of the build names the source or the build folder: such an object
# differs between two clones of the same commit, so the second clone misses the compiler
# cache for it (and for every object of its target when the definition is a target's).
# The folders reach tests and tools through tests/support/SourcePaths.h instead.
# Usage: cmake -DCOMMANDS=<compile_commands.json> -DSOURCE=<dir> -DBINARY=<dir> -P folder_free_flags.cmake
file(READ "${COMMANDS}" _json)
string(REGEX MATCHALL "\"command\": " _commands "${_json}")
list(LENGTH _commands _count)
if(_count EQUAL 0)
  message(FATAL_ERROR "${COMMANDS} lists no compilations")
endif()
# Every definition of every command line, up to the space after it.
string(REGEX MATCHALL " -D[^ ]*" _defines "${_json}")
list(REMOVE_DUPLICATES _defines)
set(_bad "")
foreach(_define IN LISTS _defines)
  string(FIND "${_define}" "${SOURCE}" _in_source)
  string(FIND "${_define}" "${BINARY}" _in_binary)
  if(_in_source GREATER -1 OR _in_binary GREATER -1)
    string(STRIP "${_define}" _define)
    list(APPEND _bad "${_define}")
  endif()
endforeach()
if(_bad)
  string(REPLACE ";" "\n  " _bad "${_bad}")
  message(FATAL_ERROR "compile definitions that name a folder (of ${_count} compilations):\n  ${_bad}")
endif()
list(LENGTH _defines _n)
message(STATUS "${_count} compilations, ${_n} distinct definitions, none names a folder")
