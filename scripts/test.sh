#!/usr/bin/env bash
# The test command: installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer (warnings are errors), starts the throwaway MariaDB servers, runs every
# test, stops them. The tests on the sakila sample database run when DORVANE_FIXTURES (or
# ../shared/fixtures beside the project) holds sakila/, and are skipped otherwise.
# With DORVANE_DESKTOP=OFF it builds and tests only the programs without a desktop, without Qt,
# into build-headless/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
desktop=${DORVANE_DESKTOP:-ON}
# How many compiles and tests run at once: every core unless DORVANE_JOBS says otherwise.
jobs=${DORVANE_JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "DORVANE_JOBS must be a number of jobs above 0, not $jobs" >&2; exit 2; }
case $desktop in
    ON) packages=test; build=${DORVANE_TEST_BUILD:-$root/build-test}; headless=() ;;
    # Qt is not even looked for, so nothing of the headless build can come to need it unseen.
    OFF) packages=headless-test; build=${DORVANE_TEST_BUILD:-$root/build-headless}
         headless=(-DDORVANE_DESKTOP=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON) ;;
    *) echo "DORVANE_DESKTOP must be ON or OFF, not $desktop" >&2; exit 2 ;;
esac
# The servers and the tests resolve it from other folders.
if [ -n "${DORVANE_FIXTURES:-}" ]; then
    DORVANE_FIXTURES=$(realpath -m "$DORVANE_FIXTURES")
    export DORVANE_FIXTURES
fi

"$root/scripts/install-deps.sh" "$packages"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDORVANE_SANITIZE=ON -DDORVANE_WERROR=ON --no-warn-unused-cli \
      "${headless[@]}" >/dev/null
cmake --build "$build" --parallel "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
ctest --output-on-failure --parallel "$jobs" --timeout 900 "$@"
