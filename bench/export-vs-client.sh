#!/usr/bin/env bash
# Times the CSV export (task type 4, through dorvane-run) against the standard client's
# `mariadb --batch --raw -e 'SELECT * FROM t' > file` on the same data, in alternation, and prints
# each median wall time, the ratio ours/theirs and both peak memories (maximum resident set size).
# The data: one table of 2,000,000 rows of mixed types (integers, decimals, doubles, dates,
# varchar with quotes, text with backslashes, BLOB, NULLs, utf8mb4 text) on a throwaway server
# (scripts/test-server.sh).
#
#   bench/export-vs-client.sh [ROUNDS] [ROWS]      (defaults 5 and 2000000; run as root from anywhere)
#
# Builds dorvane-run in release mode into build-bench/ first. Needs about 1 GB of free space in /tmp.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-5}
rows=${2:-2000000}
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

echo "Creating $rows rows..."
mariadb "${client[@]}" --default-character-set=utf8mb4 <<SQL
CREATE DATABASE bench CHARACTER SET utf8mb4;
CREATE TABLE bench.mixed (
  id INT NOT NULL PRIMARY KEY,
  big BIGINT NOT NULL,
  price DECIMAL(12,2),
  ratio DOUBLE,
  created DATETIME,
  born DATE,
  name VARCHAR(64),
  notes TEXT,
  digest BLOB,
  kind ENUM('a','b','c'),
  maybe INT NULL,
  label VARCHAR(32)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT INTO bench.mixed
SELECT seq, seq * 7919, seq / 7, seq * 1.000123 + 0.5, '2020-01-01' + INTERVAL seq SECOND,
       '2000-01-01' + INTERVAL (seq % 9000) DAY, CONCAT('name "', seq, '"'),
       REPEAT(CONCAT('note ', seq, ' it''s \\\\ here '), 1 + seq % 4), UNHEX(SHA1(seq)),
       ELT(1 + seq % 3, 'a', 'b', 'c'), IF(seq % 3 = 0, NULL, seq), CONCAT('ünï €', seq % 1000, ' 😀')
FROM bench.seq_1_to_$rows;
SQL

# One timed run: appends "seconds kilobytes" to the file named first.
timed() {
    local record=$1
    shift
    /usr/bin/time -f '%e %M' -o "$work/time" "$@"
    cat "$work/time" >>"$record"
}
ours() {
    timed "$work/ours" "$build/dorvane-run" --type export --host "$HOST" --port "$PORT" --user "$USER" \
        --table bench.mixed --directory "$work/out" --file-type csv --data-folder "$work/data" >/dev/null
}
theirs() {
    timed "$work/theirs" sh -c 'exec "$@" >"$0"' "$work/client.txt" mariadb "${client[@]}" \
        --default-character-set=utf8mb4 --batch --raw -e 'SELECT * FROM mixed' bench
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

ours && theirs # warm the buffer pool
: >"$work/ours"
: >"$work/theirs"
for round in $(seq 1 "$rounds"); do
    ours
    theirs
    echo "round $round: ours $(tail -n1 "$work/ours" | cut -d' ' -f1) s, client $(tail -n1 "$work/theirs" | cut -d' ' -f1) s"
done

ours_s=$(cut -d' ' -f1 "$work/ours" | median)
theirs_s=$(cut -d' ' -f1 "$work/theirs" | median)
ours_mb=$(($(cut -d' ' -f2 "$work/ours" | sort -n | tail -n1) / 1024))
theirs_mb=$(($(cut -d' ' -f2 "$work/theirs" | sort -n | tail -n1) / 1024))
echo "rows: $rows, rounds: $rounds"
echo "files: ours $(stat -c %s "$work/out/bench_mixed.csv") bytes, client $(stat -c %s "$work/client.txt") bytes"
echo "median: ours $ours_s s, client $theirs_s s, ratio ours/client $(awk -v a="$ours_s" -v b="$theirs_s" 'BEGIN { printf "%.2f", a / b }')"
echo "peak memory: ours $ours_mb MB, client $theirs_mb MB"
