#!/usr/bin/env bash
# The compiler cache set-up (cmake/CompilerCache.cmake) on a small project of two sources
# built with the project's flags (-O2 -g, a __FILE__ in the code):
#  - two clones of it in folders of different names, each built in its own build folder:
#    the second compiles everything from the cache, and its objects equal the first's;
#  - a cache folder that cannot be written: the configuration says so in one line and the
#    project builds without the cache;
#  - a damaged cache: the entries are compiled again and the build succeeds.
# On a machine without ccache the configuration must say so and build without it.
# Usage: compiler_cache_test.sh MODULE   (the path of cmake/CompilerCache.cmake)
set -uo pipefail
module="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The cache of this test only; a cold run's CCACHE_DISABLE must not reach it.
unset CCACHE_DISABLE CCACHE_RECACHE CCACHE_READONLY CCACHE_STATSLOG
export CCACHE_DIR="$work/cache"

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# A clone of the small project at $1.
make_project() {
  mkdir -p "$1/cmake" "$1/src"
  cp "$module" "$1/cmake/CompilerCache.cmake"
  cat >"$1/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(cachetest LANGUAGES CXX)
include(cmake/CompilerCache.cmake)
add_executable(cachetest src/main.cpp src/where.cpp)
target_include_directories(cachetest PRIVATE ${PROJECT_SOURCE_DIR}/src)
EOF
  printf '#pragma once\nconst char* Where();\n' >"$1/src/where.h"
  printf '#include "where.h"\nconst char* Where() { return __FILE__; }\n' >"$1/src/where.cpp"
  printf '#include <cstdio>\n#include "where.h"\nint main() { std::puts(Where()); return 0; }\n' >"$1/src/main.cpp"
}

# configure SOURCE BUILD: prints the configuration's output.
configure() {
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo 2>&1
}

if ! command -v ccache >/dev/null; then
  make_project "$work/a"
  out="$(configure "$work/a" "$work/a/build")"
  grep -q "Compiler cache: ccache not found, building without it" <<<"$out" || fail "no ccache: no line saying so"$'\n'"$out"
  cmake --build "$work/a/build" >/dev/null 2>&1 || fail "no ccache: the build failed"
  [ "$failures" -eq 0 ] && echo "ccache is not installed: the build without it passed"
  exit $((failures != 0))
fi

# Two clones in folders of different names and lengths.
make_project "$work/a"
make_project "$work/clone-two"
configure "$work/a" "$work/a/build/default" >/dev/null || fail "clone a: configuration failed"
cmake --build "$work/a/build/default" >/dev/null 2>&1 || fail "clone a: the build failed"
ccache -z >/dev/null
configure "$work/clone-two" "$work/clone-two/build/default" >/dev/null || fail "clone two: configuration failed"
cmake --build "$work/clone-two/build/default" >/dev/null 2>&1 || fail "clone two: the build failed"
stats="$(ccache --print-stats)"
hits=$(awk '$1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { n += $2 } END { print n + 0 }' <<<"$stats")
misses=$(awk '$1 == "cache_miss" { print $2 }' <<<"$stats")
[ "$hits" = 2 ] && [ "${misses:-0}" = 0 ] || fail "the second clone took $hits of its 2 compilations from the cache ($misses misses)"
for o in main where; do
  f="CMakeFiles/cachetest.dir/src/$o.cpp.o"
  cmp -s "$work/a/build/default/$f" "$work/clone-two/build/default/$f" || fail "$o.cpp.o differs between the clones"
done
if strings -a "$work/clone-two/build/default/CMakeFiles/cachetest.dir/src/where.cpp.o" | grep -qF "$work"; then
  fail "an object names the folder it was built in"
fi
where="$("$work/clone-two/build/default/cachetest")"
case "$where" in /*) fail "__FILE__ is absolute: $where" ;; esac

# A damaged cache: every stored file cut short.
find "$CCACHE_DIR" -type f \( -name '*R' -o -name '*M' \) -exec truncate -s 7 {} +
cmake --build "$work/clone-two/build/default" --target clean >/dev/null 2>&1
cmake --build "$work/clone-two/build/default" >/dev/null 2>&1 || fail "a damaged cache failed the build"
"$work/clone-two/build/default/cachetest" >/dev/null || fail "a damaged cache: the program does not run"

# A cache folder that cannot be created: below a plain file.
touch "$work/plain-file"
make_project "$work/c"
out="$(CCACHE_DIR="$work/plain-file/cache" configure "$work/c" "$work/c/build")"
grep -q "Compiler cache: $work/plain-file/cache cannot be written, building without it" <<<"$out" ||
  fail "an unwritable cache folder: no line saying so"$'\n'"$out"
grep -q ccache "$work/c/build/CMakeFiles/rules.ninja" && fail "an unwritable cache folder: the build still goes through ccache"
CCACHE_DIR="$work/plain-file/cache" cmake --build "$work/c/build" >/dev/null 2>&1 || fail "an unwritable cache folder: the build failed"

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "compiler cache: all cases passed"
