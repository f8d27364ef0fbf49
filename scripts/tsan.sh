#!/usr/bin/env bash
# The race check: builds the libraries, the programs and their tests with ThreadSanitizer into
# build-tsan/, starts the throwaway MariaDB servers and runs the suites whose code runs on several
# threads: platform, model, engine and service below the desktop; app, wizard and cli above it,
# where the windows read tasks while worker threads write them. Any report of a data race, a
# lock-order inversion or a thread leak fails the test that made it. Reports from libraries we do
# not build (Qt) are suppressed, each with its reason, in scripts/tsan-suppressions.txt.
# With DORVANE_DESKTOP=OFF it builds without Qt and runs the suites below the desktop only, into
# build-tsan-headless/. Extra arguments go to ctest (for example -R engine.).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
desktop=${DORVANE_DESKTOP:-ON}
suites=(platform model engine service)
targets=(tests_platform tests_model tests_engine tests_service)
case $desktop in
    ON) packages=test; build=${DORVANE_TSAN_BUILD:-$root/build-tsan}; headless=()
        suites+=(app wizard cli); targets+=(tests_app tests_wizard tests_cli) ;;
    OFF) packages=headless-test; build=${DORVANE_TSAN_BUILD:-$root/build-tsan-headless}
         headless=(-DDORVANE_DESKTOP=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON) ;;
    *) echo "DORVANE_DESKTOP must be ON or OFF, not $desktop" >&2; exit 2 ;;
esac

"$root/scripts/install-deps.sh" "$packages"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDORVANE_TSAN=ON -DDORVANE_WERROR=ON \
      --no-warn-unused-cli "${headless[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"

# halt_on_error ends the test at its first report, so no report hides behind a passing test.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/scripts/tsan-suppressions.txt"
cd "$build"
pattern=$(IFS='|'; echo "${suites[*]}")
# The kernels of today map memory where older ThreadSanitizer runtimes do not expect it; without
# address-space randomisation the runtime starts on every kernel.
exec setarch "$(uname -m)" -R ctest --output-on-failure --parallel "$(nproc)" --timeout 900 \
     -R "^($pattern)\\.|_(start|stop)\$" "$@"
