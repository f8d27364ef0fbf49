# shellcheck shell=bash
# The set-up every benchmark shares; sourced by the bench/*.sh scripts after `set -euo pipefail`.
# It builds dorvane-run (or the programs $bench_program names, between spaces) in release mode into
# build-bench/ (or $DORVANE_BENCH_BUILD), makes a work folder $work in /tmp and starts a throwaway
# server (scripts/test-server.sh), both removed at exit.
# Then root is the project root, HOST, PORT and USER hold the server's settings, MYSQL_PWD and
# DORVANE_PASSWORD its password, and client the options of the standard client tools.
# Functions: make_mixed_table, make_small_tables, measure, median, compare.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${DORVANE_BENCH_BUILD:-$root/build-bench}
work=$(mktemp -d /tmp/dorvane-bench-XXXXXX)
server=$work/server

cleanup() {
    "$root/scripts/test-server.sh" stop "$server" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

"$root/scripts/install-deps.sh" test
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDORVANE_TESTS=OFF >/dev/null
read -ra programs <<<"${bench_program:-dorvane-run}"
cmake --build "$build" --target "${programs[@]}" >/dev/null

"$root/scripts/test-server.sh" start "$server" >/dev/null
# shellcheck disable=SC1091
. "$server/server.env"
export MYSQL_PWD=$PASSWORD DORVANE_PASSWORD=$PASSWORD
client=(--no-defaults --host="$HOST" --port="$PORT" --user="$USER")

# make_mixed_table [ROWS]: the table bench.mixed of bench/mixed-table.sql, with ROWS rows (default
# 2,000,000) of mixed types.
make_mixed_table() {
    local rows=${1:-2000000}
    echo "Creating $rows rows..."
    sed "s/seq_1_to_2000000/seq_1_to_$rows/" "$root/bench/mixed-table.sql" |
        mariadb "${client[@]}" --default-character-set=utf8mb4
}

# make_small_tables [TABLES]: the database bench with TABLES (default 200) small tables t0001, t0002...
# of four columns (INT key, VARCHAR, DECIMAL, DATETIME) and ten rows each.
make_small_tables() {
    local tables=${1:-200}
    echo "Creating $tables small tables..."
    {
        echo "CREATE DATABASE bench CHARACTER SET utf8mb4; USE bench;"
        for i in $(seq -f '%04g' 1 "$tables"); do
            echo "CREATE TABLE t$i (id INT PRIMARY KEY, name VARCHAR(40), amount DECIMAL(10,2), created DATETIME);"
            echo "INSERT INTO t$i SELECT seq, CONCAT('name ', seq), seq * 1.25, '2024-01-01' + INTERVAL seq DAY FROM seq_1_to_10;"
        done
    } | mariadb "${client[@]}"
}

# Runs a command; prints "seconds peak_kilobytes".
measure() {
    local start end
    start=$(date +%s.%N)
    /usr/bin/time -f "%M" -o "$work/memory" "$@" >/dev/null
    end=$(date +%s.%N)
    echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }') $(cat "$work/memory")"
}

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# compare LABEL THEIR_NAME PREPARE OURS THEIRS: times the command in the array named OURS against the
# one in the array named THEIRS, in alternation, $rounds times; "PREPARE ours" and "PREPARE theirs"
# run before each. Prints every round and appends the summary line (medians, ratio ours/theirs, the
# peak memory of both) to the array results.
compare() {
    local label=$1 name=$2 prepare=$3
    local -n ours_command=$4 theirs_command=$5
    local ours_times=() theirs_times=() ours_peak=0 theirs_peak=0 round t m u n o
    echo "$label ($rounds rounds, alternating):"
    for round in $(seq 1 "$rounds"); do
        "$prepare" ours
        read -r t m < <(measure "${ours_command[@]}")
        ours_times+=("$t")
        [ "$m" -gt "$ours_peak" ] && ours_peak=$m
        "$prepare" theirs
        read -r u n < <(measure "${theirs_command[@]}")
        theirs_times+=("$u")
        [ "$n" -gt "$theirs_peak" ] && theirs_peak=$n
        echo "  round $round: ours $t s ($((m / 1024)) MB), $name $u s ($((n / 1024)) MB)"
    done
    o=$(printf '%s\n' "${ours_times[@]}" | median)
    u=$(printf '%s\n' "${theirs_times[@]}" | median)
    results+=("$(awk -v l="$label" -v n="$name" -v o="$o" -v t="$u" -v m="$ours_peak" -v p="$theirs_peak" \
        'BEGIN { printf "%-6s ours %.2f s   %s %.2f s   ratio %.2f   peak memory ours %.1f MB, %s %.1f MB", l, o, n, t, o / t, m / 1024, n, p / 1024 }')")
}
