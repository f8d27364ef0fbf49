# shellcheck shell=bash
# What bench/idle-tasks.sh and bench/stop-tasks.sh share, sourced after bench/common.sh: builds
# dvnsvc, dorvane and dorvane-tasks, and starts either program on a data folder of scheduled tasks.
# Functions: make_tasks, start_program, wait_for_threads, stop_program, cpu_ticks, wakeups.
cmake --build "$build" --target dvnsvc dorvane dorvane-tasks >/dev/null
ticks_per_second=$(getconf CLK_TCK)

# make_tasks NAME COUNT [HISTORY]: a folder $work/NAME that holds, as the desktop program's
# XDG_DATA_HOME, a data folder with COUNT tasks (each with a backup history and a log list of
# HISTORY entries); prints the folder.
make_tasks() {
    local folder=$work/$1
    rm -rf "$folder"
    "$build/dorvane-tasks" "$folder/$data_folder" "$2" --history "${3:-0}"
    echo "$folder"
}
data_folder="Vantorel Software/MySQL/Dorvane"

# start_program PROGRAM FOLDER: starts dvnsvc or the desktop program (offscreen) on the data folder
# of FOLDER; sets pid.
start_program() {
    if [ "$1" = dvnsvc ]; then
        "$build/dvnsvc" --data-folder "$2/$data_folder" &
    else
        XDG_DATA_HOME=$2 XDG_CONFIG_HOME=$2/config QT_QPA_PLATFORM=offscreen "$build/dorvane" >/dev/null 2>&1 &
    fi
    pid=$!
}

# wait_for_threads COUNT: waits until the program has at least COUNT threads (at most 120 s).
wait_for_threads() {
    local i
    for i in $(seq 1 1200); do
        [ "$(awk '/^Threads:/ { print $2 }' "/proc/$pid/status")" -ge "$1" ] && return 0
        sleep 0.1
    done
    echo "the program did not start its $1 threads" >&2
    return 1
}

# stop_program: SIGTERM, then waits for the exit; prints the seconds it took.
stop_program() {
    local start end
    start=$(date +%s.%N)
    kill -TERM "$pid"
    wait "$pid" || true
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }'
}

# The CPU time of the program so far, user and system, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }

# How often the program's threads were put to sleep and woken so far (context switches of all threads).
wakeups() { cat /proc/"$pid"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n }'; }
