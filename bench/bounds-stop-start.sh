#!/usr/bin/env bash
# bench/bounds-stop-start.sh [ROUNDS] [MIB]: the start and the stop of dvnsvc and of the desktop
# program dorvane (offscreen) on a task list at the bounds: four SQL script tasks whose statement is
# MIB MiB each (default 15.5, just under the 16 MiB a statement holds: a list of 62 MiB). Per program,
# the median of ROUNDS (default 5) of:
#   - the start: from the launch until the program has read the list (dvnsvc: "Dorvane Service
#     started." in service.log; dorvane: its CPU time stops growing, up to 0.2 s late), and its CPU
#     time by then;
#   - the stop of the unchanged list: SIGTERM to exit, the CPU time the stop took, whether the task
#     list was written anew (a new inode), and the peak resident memory of the run;
#   - a stop during the start's reading: SIGTERM a moment after the launch (DELAY seconds, default
#     0.3, within the reading; for dorvane after its splash window's 3 seconds), to exit.
# Run as root, the programs run as the account nobody on a folder it owns (dvnsvc runs no task of a
# folder only root may write).
set -euo pipefail
rounds=${1:-5}
mebibytes=${2:-15.5}
delay=${DELAY:-0.3}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${DORVANE_BENCH_BUILD:-$root/build-bench}
work=$(mktemp -d /tmp/dorvane-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDORVANE_TESTS=OFF >/dev/null
programs=(dvnsvc)
[ "${DORVANE_DESKTOP:-ON}" != OFF ] && programs+=(dorvane)
cmake --build "$build" --target "${programs[@]}" dorvane-tasks >/dev/null
data_folder="Vantorel Software/MySQL/Dorvane"
ticks_per_second=$(getconf CLK_TCK)

as_account=()
if [ "$(id -u)" -eq 0 ]; then
    as_account=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chmod 755 "$work"
fi

folder=$work/bounds
"$build/dorvane-tasks" "$folder/$data_folder" 4 --at-bounds "$mebibytes"
list=$folder/$data_folder/tasks_pro.tsk
[ "$(id -u)" -eq 0 ] && chown -R nobody:nogroup "$folder"
echo "task list: $(stat -c %s "$list") bytes"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
now() { date +%s.%N; }
seconds_between() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }
# The CPU seconds of the program so far.
cpu_seconds() { awk -v t="$ticks_per_second" '{ printf "%.2f", ($14 + $15) / t }' "/proc/$pid/stat"; }
ended() { [ "$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null || echo Z)" = Z ]; }
# Each program runs under time(1), which writes its whole CPU time, user and system, and its peak
# resident memory at its exit; pid is the program itself (setpriv and env replace themselves by it).
timed=(/usr/bin/time -f "%U %S %M" -o "$work/cpu")

launch() {
    if [ "$1" = dvnsvc ]; then
        "${timed[@]}" "${as_account[@]}" "$build/dvnsvc" --data-folder "$folder/$data_folder" >>"$work/program.out" 2>&1 &
    else
        mkdir -p "$folder/home" "$folder/config" "$folder/cache" "$folder/runtime"
        [ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$folder/home" "$folder/config" "$folder/cache" "$folder/runtime"
        chmod 700 "$folder/runtime"
        "${timed[@]}" "${as_account[@]}" env HOME="$folder/home" XDG_DATA_HOME="$folder" XDG_CONFIG_HOME="$folder/config" \
            XDG_CACHE_HOME="$folder/cache" XDG_RUNTIME_DIR="$folder/runtime" QT_QPA_PLATFORM=offscreen \
            "$build/dorvane" >>"$work/program.out" 2>&1 &
    fi
    timer=$!
    pid=
    while [ -z "$pid" ]; do pid=$(pgrep -P "$timer" || true); done
}

# How often service.log says that dvnsvc started.
started_lines() {
    local count
    count=$(grep -c 'Dorvane Service started' "$folder/$data_folder/service.log" 2>/dev/null) || true
    echo "${count:-0}"
}

# Waits until the program has read the task list: dvnsvc says so in service.log; the desktop
# program has ended its start once its CPU time stops growing (two readings 0.2 s apart alike).
wait_until_read() {
    local lines=$2 _
    for _ in $(seq 1 12000); do
        ended && { echo "$1 ended during its start:" >&2; cat "$work/program.out" >&2; exit 1; }
        if [ "$1" = dvnsvc ]; then
            [ "$(started_lines)" -gt "$lines" ] && return
        else
            local before
            [ "$(seconds_between "$launched" "$(now)" | cut -d. -f1)" -lt 3 ] && { sleep 0.05; continue; }
            before=$(cpu_seconds)
            sleep 0.2
            [ "$(cpu_seconds)" = "$before" ] && [ "$before" != 0.00 ] && return
        fi
        sleep 0.01
    done
    echo "$1 did not start" >&2
    exit 1
}

# SIGTERM, then the wait for the exit; sets stop_seconds and stop_cpu (the CPU the stop took).
stop() {
    local start cpu_before
    cpu_before=$(cpu_seconds)
    start=$(now)
    kill -TERM "$pid"
    while ! ended; do sleep 0.005; done
    stop_seconds=$(seconds_between "$start" "$(now)")
    wait "$timer" || true
    stop_cpu=$(awk -v a="$cpu_before" '{ printf "%.2f", $1 + $2 - a }' "$work/cpu")
    peak_mib=$(awk '{ printf "%.0f", $3 / 1024 }' "$work/cpu")
}

results=()
for program in "${programs[@]}"; do
    starts=() start_cpus=() stops=() stop_cpus=() peaks=() cut=()
    rewritten=0
    for round in $(seq 1 "$rounds"); do
        lines=$(started_lines)
        inode=$(stat -c %i "$list")
        launched=$(now)
        launch "$program"
        wait_until_read "$program" "${lines:-0}"
        starts+=("$(seconds_between "$launched" "$(now)")")
        start_cpus+=("$(cpu_seconds)")
        sleep 1
        stop
        stops+=("$stop_seconds")
        stop_cpus+=("$stop_cpu")
        peaks+=("$peak_mib")
        [ "$(stat -c %i "$list")" != "$inode" ] && rewritten=$((rewritten + 1))

        lines=$(started_lines)
        launch "$program"
        sleep "$(awk -v d="$delay" -v s="$([ "$program" = dorvane ] && echo 3 || echo 0)" 'BEGIN { print d + s }')"
        ended && { echo "$program ended before the SIGTERM:" >&2; cat "$work/program.out" >&2; exit 1; }
        stop
        cut+=("$stop_seconds")
        [ "$program" = dvnsvc ] && [ "$(started_lines)" != "$lines" ] &&
            echo "  (dvnsvc had read the list before the SIGTERM: DELAY is too long for this machine)"
        echo "  $program round $round: start ${starts[-1]} s (${start_cpus[-1]} CPU-s), unchanged stop ${stops[-1]} s" \
            "(${stop_cpus[-1]} CPU-s, peak ${peaks[-1]} MiB), SIGTERM ${delay} s into the start: ${cut[-1]} s to exit"
    done
    results+=("$(printf '%-8s start %.2f s (%.2f CPU-s); unchanged stop %.2f s (%.2f CPU-s, peak %d MiB), list written anew in %d of %d rounds; SIGTERM %s s into the start: exit after %.2f s' \
        "$program" "$(printf '%s\n' "${starts[@]}" | median)" "$(printf '%s\n' "${start_cpus[@]}" | median)" \
        "$(printf '%s\n' "${stops[@]}" | median)" "$(printf '%s\n' "${stop_cpus[@]}" | median)" \
        "$(printf '%s\n' "${peaks[@]}" | median)" \
        "$rewritten" "$rounds" "$delay" "$(printf '%s\n' "${cut[@]}" | median)")")
done
echo
printf '%s\n' "${results[@]}"
