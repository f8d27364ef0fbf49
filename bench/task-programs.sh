# shellcheck shell=bash
# What bench/idle-tasks.sh and bench/stop-tasks.sh share, sourced after bench/common.sh: builds
# dvnsvc, dorvane and dorvane-tasks, and starts either program on a data folder of scheduled tasks.
# Functions: make_tasks, start_program, wait_for_threads, stop_program, cpu_ticks, wakeups,
# wakeups_between.
cmake --build "$build" --target dvnsvc dorvane dorvane-tasks >/dev/null
ticks_per_second=$(getconf CLK_TCK)

# make_tasks NAME COUNT [HISTORY]: a folder $work/NAME that holds, as the desktop program's
# XDG_DATA_HOME, a data folder with COUNT tasks (each with a backup history and a log list of
# HISTORY entries) and the options of a user past the first start; prints the folder.
make_tasks() {
    local folder=$work/$1
    rm -rf "$folder"
    "$build/dorvane-tasks" "$folder/$data_folder" "$2" --history "${3:-0}"
    echo "$folder"
}
data_folder="Vantorel Software/MySQL/Dorvane"

# start_program PROGRAM FOLDER: starts dvnsvc or the desktop program on the data folder of FOLDER;
# sets pid. The desktop program runs offscreen with a home, XDG folders and runtime folder (its
# single-instance socket) inside FOLDER, so it never meets the user's own.
start_program() {
    local folder=$2
    if [ "$1" = dvnsvc ]; then
        "$build/dvnsvc" --data-folder "$folder/$data_folder" >>"$folder/program.out" 2>&1 &
    else
        mkdir -p "$folder/home" "$folder/config" "$folder/cache" "$folder/runtime"
        chmod 700 "$folder/runtime"
        env HOME="$folder/home" XDG_DATA_HOME="$folder" XDG_CONFIG_HOME="$folder/config" \
            XDG_CACHE_HOME="$folder/cache" XDG_RUNTIME_DIR="$folder/runtime" QT_QPA_PLATFORM=offscreen \
            "$build/dorvane" >>"$folder/program.out" 2>&1 &
    fi
    pid=$!
    program_folder=$folder
}

# program_alive: true while the program runs (not yet ended, nor ended and unwaited for).
program_alive() {
    local state
    state=$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null || true)
    [ -n "$state" ] && [ "$state" != Z ]
}

# program_ended: says that the program ended by itself, with its exit code and output; returns 1.
program_ended() {
    local code=0
    wait "$pid" || code=$?
    echo "the program ended by itself (exit code $code):" >&2
    cat "$program_folder/program.out" >&2
    return 1
}

# wait_for_threads COUNT: waits until the program has at least COUNT threads (at most 120 s); fails
# when the program ends first.
wait_for_threads() {
    local _
    for _ in $(seq 1 1200); do
        program_alive || program_ended || return 1
        [ "$(awk '/^Threads:/ { print $2 }' "/proc/$pid/status")" -ge "$1" ] && return 0
        sleep 0.1
    done
    echo "the program did not start its $1 threads" >&2
    return 1
}

# stop_program: SIGTERM, then waits for the exit; sets stop_seconds to the seconds it took. Run it in
# this shell, not in $(...): a subshell cannot wait for the program and would not wait at all.
stop_program() {
    local start end code=0
    program_alive || program_ended || return 1
    start=$(date +%s.%N)
    kill -TERM "$pid"
    wait "$pid" || code=$?
    end=$(date +%s.%N)
    if [ "$code" -ne 0 ]; then
        echo "the program ended with exit code $code after SIGTERM:" >&2
        cat "$program_folder/program.out" >&2
        return 1
    fi
    stop_seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
}

# The CPU time of the program so far, user and system, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }

# How often each thread of the program was put to sleep and woken so far (its context switches), one
# "thread count" a line.
wakeups() {
    local task
    for task in /proc/"$pid"/task/*; do
        awk -v t="${task##*/}" '/ctxt_switches/ { n += $2 } END { print t, n }' "$task/status" 2>/dev/null || true
    done
}

# wakeups_between BEFORE AFTER: the wake-ups between two readings of wakeups, of the threads alive at
# both (a thread that ended meanwhile, such as an idle thread of a thread pool, takes its count with it).
wakeups_between() { awk 'NR == FNR { n[$1] = $2; next } $1 in n { d += $2 - n[$1] } END { print d + 0 }' <(echo "$1") <(echo "$2"); }
