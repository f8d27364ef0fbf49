#!/usr/bin/env bash
# The race check: builds the libraries, the programs and their tests with ThreadSanitizer into
# build-tsan/ and runs the suites whose code runs on several threads, with the throwaway MariaDB
# servers: platform, model, mysql, engine and service below the desktop; platform_ui,
# platform_desktop, dialogs, wizard, app, app.endtoend and cli above it, where the windows meet the threads of their server
# calls and of the tasks. Any report of a data race, a lock-order inversion or a thread leak fails
# the test that made it. Before the suites it shows that it sees races: each race planted in
# tests/racecheck (between two threads; a Qt timer's slot against a thread; a QThread against such a
# slot; a worker object on a QThread against a window object's slot that its signal reaches) must end
# with ThreadSanitizer's report, and one that runs clean fails the check.
# The suppressions (scripts/tsan-suppressions.txt, reports made by Qt's own code, each with its
# reason) are built into every program (cmake/DorvaneTsan.cmake), so no program reads a file of
# the checkout to have them.
# With DORVANE_DESKTOP=OFF it builds without Qt and runs the suites below the desktop only, into
# build-tsan-headless/. Extra arguments go to ctest (for example -R engine.).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
desktop=${DORVANE_DESKTOP:-ON}
# How many compiles and tests run at once: every core unless DORVANE_JOBS says otherwise.
jobs=${DORVANE_JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "DORVANE_JOBS must be a number of jobs above 0, not $jobs" >&2; exit 2; }
# Each suite (the CTest prefix of its tests) with its test program: exactly these are built and run.
suites=(platform:tests_platform model:tests_model mysql:tests_mysql engine:tests_engine
        service:tests_service)
case $desktop in
    ON) packages=test; build=${DORVANE_TSAN_BUILD:-$root/build-tsan}; headless=()
        suites+=(platform_ui:tests_platform_ui platform_desktop:tests_platform_desktop dialogs:tests_dialogs
                 wizard:tests_wizard app:tests_app app.endtoend:tests_endtoend cli:tests_cli) ;;
    OFF) packages=headless-test; build=${DORVANE_TSAN_BUILD:-$root/build-tsan-headless}
         headless=(-DDORVANE_DESKTOP=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON) ;;
    *) echo "DORVANE_DESKTOP must be ON or OFF, not $desktop" >&2; exit 2 ;;
esac
prefixes=()
targets=(tests_race_check)
for suite in "${suites[@]}"; do
    prefixes+=("${suite%%:*}")
    targets+=("${suite#*:}")
done

"$root/scripts/install-deps.sh" "$packages"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDORVANE_TSAN=ON -DDORVANE_WERROR=ON \
      --no-warn-unused-cli "${headless[@]}" >/dev/null
cmake --build "$build" --parallel "$jobs" --target "${targets[@]}"

# halt_on_error ends the test at its first report, so no report hides behind a passing test.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
# The kernels of today map memory where older ThreadSanitizer runtimes do not expect it; without
# address-space randomisation the runtime starts on every kernel.
run=(setarch "$(uname -m)" -R)

# The check sees races: every planted case ends with the runtime's report (exit code 66) of a race
# in PlantedWrite.
planted=$("${run[@]}" "$build/tests/tests_race_check" --gtest_list_tests |
          awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }')
if [ -z "$planted" ]; then
    echo "Race check: tests_race_check lists no planted race." >&2
    exit 1
fi
for race in $planted; do
    status=0
    report=$("${run[@]}" "$build/tests/tests_race_check" --gtest_filter="$race" 2>&1) || status=$?
    if [ "$status" -eq 66 ] && grep -q "WARNING: ThreadSanitizer: data race" <<<"$report" &&
       grep -q "racecheck::PlantedWrite" <<<"$report"; then
        echo "Race check: the planted race $race is reported, as it must be."
    else
        echo "$report" >&2
        echo "Race check: the planted race $race was not reported (exit code $status): the check is blind to it." >&2
        exit 1
    fi
done

cd "$build"
pattern=$(IFS='|'; echo "${prefixes[*]}" | sed 's/\./\\./g')
exec "${run[@]}" ctest --output-on-failure --parallel "$jobs" --timeout 900 \
     -R "^($pattern)\\.|_(start|stop)\$" "$@"
