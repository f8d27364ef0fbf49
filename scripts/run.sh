#!/usr/bin/env bash
# Runs the desktop program: installs what is missing, builds a release build into build/ and starts
# build/dorvane. On a machine without a display the program says so in one line and how to run the
# tasks with the service runner build/dvnsvc instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build

"$root/scripts/install-deps.sh" run >&2
# The build's output goes to a log; one line says so, and a failed build shows its end.
mkdir -p "$build"
echo "Building the release build into $build (the log is $build/build.log)..." >&2
if ! { cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDORVANE_TESTS=OFF &&
       cmake --build "$build" --parallel "$(nproc)" --target dorvane dvnsvc dorvane-run; } >"$build/build.log" 2>&1; then
    echo "The build failed; the end of $build/build.log:" >&2
    tail -n 30 "$build/build.log" >&2
    exit 1
fi
exec "$build/dorvane" "$@"
