#!/usr/bin/env bash
# Renders the program's windows offscreen into PNG files under build-test/screenshots/ (one file
# per window) for review: installs what is missing, builds the screenshot program, runs it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${DORVANE_TEST_BUILD:-$root/build-test}
out="$build/screenshots"

"$root/scripts/install-deps.sh" test
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDORVANE_SANITIZE=ON >/dev/null
cmake --build "$build" --parallel 4 --target dorvane_screenshots

mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
"$build/tests/dorvane_screenshots" "$out"
echo "Screenshots are in $out"
