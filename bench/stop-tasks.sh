#!/usr/bin/env bash
# bench/stop-tasks.sh [ROUNDS] [TASKS] [HISTORY]: how long SIGTERM takes to end dvnsvc with TASKS
# (default 1,000) waiting tasks, each with a backup history
# and a log list of HISTORY (default 20) entries: from the signal to the exit, the median of ROUNDS
# (default 5) on the same data folder, and how many of the history and log-list files the stop
# wrote anew (a new inode).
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
# The desktop program is not measured: started offscreen on a folder of its own it waits in its
# first-start window and starts no task.
for program in dvnsvc; do
    folder=$(make_tasks "stop-$program" "$tasks" "$history")
    times=()
    for round in $(seq 1 "$rounds"); do
        before=$(inodes "$folder")
        start_program "$program" "$folder"
        wait_for_threads $((tasks + 1))
        sleep 2
        t=$(stop_program)
        times+=("$t")
        rewritten=$(diff <(echo "$before") <(inodes "$folder") | grep -c '^>' || true)
        echo "  $program round $round: $t s, $rewritten of $(echo "$before" | wc -l) files written anew"
    done
    results+=("$(printf '%-8s %d tasks, SIGTERM to exit: median %.2f s' "$program" "$tasks" "$(printf '%s\n' "${times[@]}" | median)")")
done
echo
printf '%s\n' "${results[@]}"
