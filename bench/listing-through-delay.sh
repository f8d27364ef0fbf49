#!/usr/bin/env bash
# Times the listing behind the task pages' server and picker pages (every database of a server with
# its tables and views) through a loopback proxy that delays every packet by DELAY_MS in each
# direction, and counts the commands it sends: once as the pages list (a fixed number of
# statements, one query over information_schema for every database) and once database by database
# (--per-database: SHOW DATABASES, then USE and SHOW FULL TABLES for each, the former listing).
#
#     bench/listing-through-delay.sh [DATABASES] [TABLES] [DELAY_MS...]
#
# DATABASES databases (default 100) of TABLES entries each (default 50: one view in ten), each
# delay in turn (default 10 and 200 ms).
set -euo pipefail
databases=${1:-100}
tables=${2:-50}
shift $(($# < 2 ? $# : 2))
delays=("$@")
[ ${#delays[@]} -gt 0 ] || delays=(10 200)
bench_program=dorvane-list
# shellcheck source=bench/common.sh
. "$(dirname "$0")/common.sh"

echo "Creating $databases databases of $tables tables and views..."
for d in $(seq 1 "$databases"); do
    echo "CREATE DATABASE listing_$d; USE listing_$d;"
    for t in $(seq 1 "$tables"); do
        if [ $((t % 10)) -eq 0 ]; then
            echo "CREATE VIEW v_$t AS SELECT a FROM t_1;"
        else
            echo "CREATE TABLE t_$t (a INT);"
        fi
    done
done | mariadb "${client[@]}"

# list_through_proxy DELAY_MS [--per-database]: prints "seconds commands listed".
list_through_proxy() {
    local delay=$1 state=$work/proxy start end listed
    shift
    rm -rf "$state" && mkdir "$state"
    python3 "$root/bench/delay-proxy.py" "$PORT" "$delay" "$state" &
    local proxy=$!
    for _ in $(seq 1 100); do [ -f "$state/port" ] && break; sleep 0.05; done
    start=$(date +%s.%N)
    listed=$("$build/dorvane-list" "$HOST" "$(cat "$state/port")" "$USER" "$@")
    end=$(date +%s.%N)
    kill -TERM "$proxy" && wait "$proxy"
    echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }') $(cat "$state/commands") $listed"
}

for delay in "${delays[@]}"; do
    echo "Listing through a proxy with $delay ms per direction:"
    read -r seconds commands listed < <(list_through_proxy "$delay")
    echo "  one query for every database: $seconds s, $commands commands ($listed)"
    read -r seconds commands listed < <(list_through_proxy "$delay" --per-database)
    echo "  database by database:         $seconds s, $commands commands ($listed)"
done
