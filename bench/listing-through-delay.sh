#!/usr/bin/env bash
# Times the listing behind the task pages' server and picker pages (every database of a server with
# its tables and views) through a loopback proxy that delays every packet by DELAY_MS in each
# direction, and counts the commands it sends: once as the pages list (SHOW FULL TABLES, one per
# database) and once with one SHOW CREATE TABLE per name (--one-by-one, the former listing).
#
#     bench/listing-through-delay.sh [DATABASES] [TABLES] [DELAY_MS]
#
# DATABASES databases (default 100) of TABLES entries each (default 50: one view in ten).
set -euo pipefail
databases=${1:-100}
tables=${2:-50}
delay=${3:-10}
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

# list_through_proxy [--one-by-one]: prints "seconds commands listed".
list_through_proxy() {
    local state=$work/proxy start end listed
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

echo "Listing through a proxy with $delay ms per direction:"
read -r seconds commands listed < <(list_through_proxy)
echo "  SHOW FULL TABLES per database: $seconds s, $commands commands ($listed)"
read -r seconds commands listed < <(list_through_proxy --one-by-one)
echo "  SHOW CREATE TABLE per name:    $seconds s, $commands commands ($listed)"
