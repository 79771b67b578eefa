#!/usr/bin/env bash
# Copies the server's current sources beside its installed packages and runs its tests.
set -euo pipefail
root="$1"
node="$("$root/scripts/server-install")"
cd "$root/build/server"
exec "$node" --test --test-concurrency=1 'test/*.test.js'
