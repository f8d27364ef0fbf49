# Shared set-up of the benchmarks, sourced by bench/*.sh after they set root: builds dorvane-run in
# release mode into build-bench/ (or $DORVANE_BENCH_BUILD), starts a throwaway server
# (scripts/test-server.sh) in a private folder $work that goes when the script ends, and sets HOST,
# PORT, USER, client (the client's connection options) and the exported passwords MYSQL_PWD and
# DORVANE_PASSWORD. Functions: make_mixed_table, measure, median, compare.
build=${DORVANE_BENCH_BUILD:-$root/build-bench}
work=$(mktemp -d /tmp/dorvane-bench-XXXXXX)
server=$work/server

cleanup() {
    "$root/scripts/test-server.sh" stop "$server" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDORVANE_TESTS=OFF >/dev/null
cmake --build "$build" --target dorvane-run >/dev/null

"$root/scripts/test-server.sh" start "$server" >/dev/null
# shellcheck disable=SC1091
. "$server/server.env"
export MYSQL_PWD=$PASSWORD DORVANE_PASSWORD=$PASSWORD
client=(--no-defaults --host="$HOST" --port="$PORT" --user="$USER")

# The table bench.mixed of bench/mixed-table.sql: 2,000,000 rows of mixed types.
make_mixed_table() {
    echo "Creating 2,000,000 rows..."
    mariadb "${client[@]}" --default-character-set=utf8mb4 <"$root/bench/mixed-table.sql"
}

# Runs a command; prints "seconds peak_kilobytes".
measure() {
    local start end
    start=$(date +%s.%N)
    /usr/bin/time -f "%M" -o "$work/memory" "$@" >/dev/null
    end=$(date +%s.%N)
    echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }') $(cat "$work/memory")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# compare LABEL THEIR_NAME PREPARE OURS THEIRS: times the command in the array named OURS against the
# one in the array named THEIRS, in alternation, $rounds times; "PREPARE ours" and "PREPARE theirs"
# run before each. Prints every round and appends the summary line (medians, ratio ours/theirs, our
# peak memory) to the array results.
compare() {
    local label=$1 name=$2 prepare=$3
    local -n ours_command=$4 theirs_command=$5
    local ours_times=() theirs_times=() peak=0 round t m u o
    echo "$label ($rounds rounds, alternating):"
    for round in $(seq 1 "$rounds"); do
        "$prepare" ours
        read -r t m < <(measure "${ours_command[@]}")
        ours_times+=("$t")
        [ "$m" -gt "$peak" ] && peak=$m
        "$prepare" theirs
        read -r u _ < <(measure "${theirs_command[@]}")
        theirs_times+=("$u")
        echo "  round $round: ours $t s ($((m / 1024)) MB), $name $u s"
    done
    o=$(printf '%s\n' "${ours_times[@]}" | median)
    u=$(printf '%s\n' "${theirs_times[@]}" | median)
    results+=("$(awk -v l="$label" -v n="$name" -v o="$o" -v t="$u" -v m="$peak" \
        'BEGIN { printf "%-6s ours %.2f s   %s %.2f s   ratio %.2f   our peak memory %.1f MB", l, o, n, t, o / t, m / 1024 }')")
}
