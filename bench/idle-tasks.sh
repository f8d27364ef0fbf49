#!/usr/bin/env bash
# bench/idle-tasks.sh [SECONDS] [TASKS]: what waiting tasks cost. dvnsvc and the desktop program
# dorvane (offscreen, its task list window shown) each run a data folder of 1 and of TASKS (default
# 1,000) scheduled tasks, none due; after the start has settled, the program's CPU time (user +
# system, from /proc) is read over SECONDS (default 60) and given as CPU seconds per minute, with the
# wake-ups a second (context switches of all its threads), its threads and its resident memory.
set -euo pipefail
seconds=${1:-60}
tasks=${2:-1000}
bench_program=dvnsvc
# shellcheck source=bench/common.sh
. "$(dirname "$0")/common.sh"
# shellcheck source=bench/task-programs.sh
. "$root/bench/task-programs.sh"

results=()
for program in dvnsvc dorvane; do
    for count in 1 "$tasks"; do
        folder=$(make_tasks "idle-$program-$count" "$count")
        start_program "$program" "$folder"
        wait_for_threads $((count + 1))
        sleep 5
        ticks=$(cpu_ticks)
        switches=$(wakeups)
        sleep "$seconds"
        ticks_after=$(cpu_ticks)
        switches_after=$(wakeups)
        threads=$(awk '/^Threads:/ { print $2 }' "/proc/$pid/status")
        rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
        stop_program
        results+=("$(awk -v p="$program" -v c="$count" -v t=$((ticks_after - ticks)) -v hz="$ticks_per_second" \
            -v s="$seconds" -v w="$(wakeups_between "$switches" "$switches_after")" -v n="$threads" -v m="$rss" \
            'BEGIN { printf "%-8s %5d tasks: %.2f CPU-s a minute   %.1f wake-ups a second   %d threads   %.1f MB resident", p, c, t / hz * 60 / s, w / s, n, m / 1024 }')")
        echo "${results[-1]}"
    done
done
echo
echo "Idle cost over $seconds s:"
printf '  %s\n' "${results[@]}"
