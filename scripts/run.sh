#!/usr/bin/env bash
# Runs the program: installs what is missing, builds a release build into build/ and runs
# dorvane-run with the given arguments (see the README for the options).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build

"$root/scripts/install-deps.sh" >&2
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDORVANE_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target dorvane-run >/dev/null
exec "$build/dorvane-run" "$@"
