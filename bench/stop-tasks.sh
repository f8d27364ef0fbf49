#!/usr/bin/env bash
# bench/stop-tasks.sh [ROUNDS] [TASKS] [HISTORY]: how long SIGTERM takes to end dvnsvc and the
# desktop program dorvane (offscreen) with 1 and with TASKS (default 1,000) waiting tasks, each with
# a backup history and a log list of HISTORY (default 20) entries: from the signal to the exit, the
# median of ROUNDS (default 5) on the same data folder, and how many of the history and log-list
# files a run (start, wait and stop) wrote anew (a new inode).
set -euo pipefail
rounds=${1:-5}
tasks=${2:-1000}
history=${3:-20}
bench_program=dvnsvc
# shellcheck source=bench/common.sh
. "$(dirname "$0")/common.sh"
# shellcheck source=bench/task-programs.sh
. "$root/bench/task-programs.sh"

# The inode of every history and log-list file, one "name inode" a line.
inodes() { find "$1/$data_folder/History" "$1/$data_folder/Logs" -type f -printf '%f %i\n' | sort; }

results=()
for program in dvnsvc dorvane; do
    for count in 1 "$tasks"; do
        folder=$(make_tasks "stop-$program-$count" "$count" "$history")
        times=()
        rewritten_most=0
        for round in $(seq 1 "$rounds"); do
            before=$(inodes "$folder")
            start_program "$program" "$folder"
            wait_for_threads $((count + 1))
            sleep 2
            stop_program
            times+=("$stop_seconds")
            rewritten=$(diff <(echo "$before") <(inodes "$folder") | grep -c '^>' || true)
            [ "$rewritten" -gt "$rewritten_most" ] && rewritten_most=$rewritten
            files=$(echo "$before" | wc -l)
            echo "  $program $count tasks, round $round: $stop_seconds s, $rewritten of $files files written anew"
        done
        results+=("$(printf '%-8s %5d tasks, SIGTERM to exit: median %.2f s; at most %d of %d files written anew in a round' \
            "$program" "$count" "$(printf '%s\n' "${times[@]}" | median)" "$rewritten_most" "$files")")
    done
done
echo
printf '%s\n' "${results[@]}"
