#!/usr/bin/env bash
# bench/every-minute-runs.sh [MINUTES] [TASKS]: whether every due minute runs. dvnsvc and the desktop
# program dorvane (offscreen) each run a data folder of TASKS (default 10) SQL script tasks due every
# minute for MINUTES (default 4) whole minutes on a throwaway server; then the log files (one a run,
# named with the run's start) are counted: every task must have run once in each of those minutes.
# It takes MINUTES + 1 to 2 minutes a program.
set -euo pipefail
minutes=${1:-4}
tasks=${2:-10}
bench_program=dvnsvc
# shellcheck source=bench/common.sh
. "$(dirname "$0")/common.sh"
# shellcheck source=bench/task-programs.sh
. "$root/bench/task-programs.sh"

# wait_until EPOCH: sleeps until the clock reaches EPOCH (whole seconds).
wait_until() { sleep "$(awk -v t="$1" -v now="$(date +%s.%N)" 'BEGIN { d = t - now; print (d > 0 ? d : 0) }')"; }

results=()
for program in dvnsvc dorvane; do
    folder=$work/every-minute-$program
    "$build/dorvane-tasks" "$folder/$data_folder" "$tasks" --every-minute "$HOST" "$PORT" "$USER"
    # Not in the last seconds of a minute, so the tasks' start minute is the one read here.
    [ "$(date +%-S)" -lt 50 ] || wait_until $(( ($(date +%s) / 60 + 1) * 60 + 1 ))
    start_minute=$(( $(date +%s) / 60 ))
    start_program "$program" "$folder"
    wait_for_threads $((tasks + 1))
    # The runs are due in the minutes after the start minute; stop half a minute into the last one.
    wait_until $(( (start_minute + minutes) * 60 + 30 ))
    stop_program
    expected=""
    for minute in $(seq $((start_minute + 1)) $((start_minute + minutes))); do
        expected+="$(date -d "@$((minute * 60))" +%Y%m%d%H%M) $tasks"$'\n'
    done
    # "taskN[_<created>]-YYYYMMDDhhmmss.log": the runs of each minute, and no task twice in one.
    got=$(find "$folder/$data_folder/Logs" -name 'task*-*.log' -printf '%f\n' |
        sed -E 's/^(task[0-9]+)(_[0-9]{14})?-([0-9]{12})[0-9]{2}\.log$/\3 \1/' | sort -u | awk '{ n[$1]++ } END { for (m in n) print m, n[m] }' | sort)
    runs=$(find "$folder/$data_folder/Logs" -name 'task*-*.log' | wc -l)
    in_minute=$(awk 'NR == FNR { want[$1]; next } $1 in want { s += $2 } END { print s + 0 }' \
        <(echo -n "$expected") <(echo "$got"))
    results+=("$(printf '%-8s %d of %d runs, %d of them in their minute (%d tasks every minute for %d minutes)' \
        "$program" "$runs" $((tasks * minutes)) "$in_minute" "$tasks" "$minutes")")
    echo "${results[-1]}"
    [ "$got" = "$(echo -n "$expected")" ] || { echo "runs by minute:"; echo "$got"; }
done
echo
echo "Every due minute:"
printf '  %s\n' "${results[@]}"
