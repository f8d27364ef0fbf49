#!/usr/bin/env bash
# The race check: builds the headless libraries and their tests with ThreadSanitizer into
# build-tsan/ (no Qt needed), starts the throwaway MariaDB servers and runs the platform, model,
# engine and service suites. Any report of a data race, a lock-order inversion or a thread leak
# fails the test that made it. Reports from libraries we do not build are suppressed, each with its
# reason, in scripts/tsan-suppressions.txt. Extra arguments go to ctest (for example -R engine.).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${DORVANE_TSAN_BUILD:-$root/build-tsan}

"$root/scripts/install-deps.sh" headless-test

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDORVANE_TSAN=ON -DDORVANE_DESKTOP=OFF \
      -DDORVANE_WERROR=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tests_platform tests_model tests_engine tests_service

# halt_on_error ends the test at its first report, so no report hides behind a passing test.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/scripts/tsan-suppressions.txt"
cd "$build"
# The kernels of today map memory where older ThreadSanitizer runtimes do not expect it; without
# address-space randomisation the runtime starts on every kernel.
exec setarch "$(uname -m)" -R ctest --output-on-failure --parallel "$(nproc)" --timeout 900 \
     -R '^(platform|model|engine|service)\.|_(start|stop)$' "$@"
