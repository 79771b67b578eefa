#!/usr/bin/env bash
# The layer check against small planted trees: every upward include fails the check and
# is named with its file and line; includes that point down or sideways pass.
# Usage: planted_includes_test.sh CHECK_SCRIPT
set -uo pipefail
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failures=0
# case name | file under src | its line | expected: fail or pass
cases=(
  "platform to engine|platform/Planted.cpp|#include \"QXLib/Core/QX_Util.h\"|fail"
  "platform to services|platform/detail/Planted.h|#include \"zel/ServiceRegistry.h\"|fail"
  "platform to game, angle brackets|platform/Planted.cpp|#include <TZSrc/Save/CSaveDataManager.h>|fail"
  "engine to game|QXLib/Text/Planted.cpp|#include \"TZSrc/Save/CSaveDataManager.h\"|fail"
  "engine to game, spaced directive|QXLib/Planted.cpp|  #  include \"TZSrc/Input/SystemMessageRequest.h\"|fail"
  "services to game|zel/configuration/Planted.cpp|#include \"TZSrc/Input/GAME_KeyQuery.h\"|fail"
  "engine to story scripts|QXLib/Planted.h|#include \"AdvSrc/AdvLib/Script.h\"|fail"
  "game to entry|TZSrc/Planted.cpp|#include \"app/Entry.h\"|fail"
  "game to engine|TZSrc/Planted.cpp|#include \"QXLib/Core/QX_Util.h\"|pass"
  "engine to services and back|QXLib/Planted.cpp|#include \"zel/ServiceRegistry.h\"|pass"
  "services to engine|zel/Planted.cpp|#include \"QXLib/System/QX_Report.h\"|pass"
  "engine to platform|QXLib/Planted.cpp|#include \"platform/Input.h\"|pass"
  "a comment naming a game header|QXLib/Planted.cpp|// see TZSrc/Save/CSaveDataManager.h|pass"
  "a system header|platform/Planted.cpp|#include <SDL.h>|pass"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name file line expect <<<"$entry"
  tree="$work/case"
  rm -rf "$tree"
  mkdir -p "$tree/src/$(dirname "$file")" "$tree/src/platform"
  printf '// planted\n%s\n' "$line" >"$tree/src/$file"
  out="$("$check" "$tree/src" 2>&1)"
  rc=$?
  if [ "$expect" = fail ]; then
    if [ "$rc" -ne 1 ] || ! grep -qF "$file:2:" <<<"$out"; then
      echo "FAILED: $name: expected the check to fail naming $file:2 (exit $rc)"; echo "$out"; failures=$((failures + 1))
    fi
  elif [ "$rc" -ne 0 ]; then
    echo "FAILED: $name: expected the check to pass (exit $rc)"; echo "$out"; failures=$((failures + 1))
  fi
done

# A missing source folder is an error, not a pass.
"$check" "$work/nowhere" >/dev/null 2>&1
if [ $? -ne 2 ]; then
  echo "FAILED: a missing source folder must not pass"; failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "all planted cases behave"
