#!/usr/bin/env bash
# Times the backup to SQL files (task type 1, through dorvane-run) against mariadb-dump on the same
# data, in alternation, and prints each median wall time, the ratio ours/theirs and our peak memory
# (maximum resident set size):
#   plain: our .sql file            against  mariadb-dump --single-transaction --quick > file
#   gzip:  our .sql.gz at level 5   against  mariadb-dump --single-transaction --quick | gzip -5 > file
# The data: one table of 2,000,000 rows of mixed types (integers, decimals, doubles, dates, varchar,
# text, BLOB, NULLs, utf8mb4 text) on a throwaway server (scripts/test-server.sh).
#
#   bench/backup-vs-dump.sh [ROUNDS]      (default 5; run as root from anywhere)
#
# Builds dorvane-run in release mode into build-bench/ first. Needs about 2 GB of free space in /tmp.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-5}
build=${DORVANE_BENCH_BUILD:-$root/build-bench}
work=$(mktemp -d /tmp/dorvane-bench-XXXXXX)
server=$work/server
out=$work/out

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

echo "Creating 2,000,000 rows..."
mariadb "${client[@]}" --default-character-set=utf8mb4 <<'SQL'
CREATE DATABASE bench CHARACTER SET utf8mb4;
CREATE TABLE bench.mixed (
  id INT NOT NULL PRIMARY KEY,
  big BIGINT NOT NULL,
  small SMALLINT,
  price DECIMAL(12,2),
  ratio DOUBLE,
  created DATETIME,
  born DATE,
  name VARCHAR(64),
  notes TEXT,
  digest BLOB,
  maybe INT NULL,
  label VARCHAR(32) CHARACTER SET utf8mb4
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT INTO bench.mixed
SELECT seq, seq * 7919, seq % 32000, seq / 7, seq * 1.000123 + 0.5, '2020-01-01' + INTERVAL seq SECOND,
       '2000-01-01' + INTERVAL (seq % 9000) DAY, CONCAT('name-', seq),
       REPEAT(CONCAT('note ', seq, ' it''s "quoted" \\ '), 1 + seq % 4), UNHEX(SHA1(seq)),
       IF(seq % 3 = 0, NULL, seq), CONCAT('ünï €', seq % 1000, ' 😀')
FROM bench.seq_1_to_2000000;
SQL

# Runs a command; prints "seconds peak_kilobytes".
measure() {
    local start end
    start=$(date +%s.%N)
    /usr/bin/time -f "%M" -o "$work/memory" "$@" >/dev/null
    end=$(date +%s.%N)
    echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }') $(cat "$work/memory")"
}

ours=("$build/dorvane-run" --host "$HOST" --port "$PORT" --user "$USER" --database bench --directory "$out"
      --level 5 --data-folder "$work/data")
dump="mariadb-dump --no-defaults --host=$HOST --port=$PORT --user=$USER --single-transaction --quick bench"
theirs_plain=(bash -c "$dump > '$out/theirs.sql'")
theirs_gzip=(bash -c "$dump | gzip -5 > '$out/theirs.sql.gz'")

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

results=()
for compression in none gzip; do
    ours_times=() theirs_times=() peak=0
    echo "${compression/none/plain} ($rounds rounds, alternating):"
    for round in $(seq 1 "$rounds"); do
        rm -rf "$out" && mkdir -p "$out"
        read -r t m < <(measure "${ours[@]}" --compression "$compression")
        ours_times+=("$t")
        [ "$m" -gt "$peak" ] && peak=$m
        rm -rf "$out" && mkdir -p "$out"
        if [ "$compression" = gzip ]; then
            read -r u _ < <(measure "${theirs_gzip[@]}")
        else
            read -r u _ < <(measure "${theirs_plain[@]}")
        fi
        theirs_times+=("$u")
        echo "  round $round: ours $t s ($((m / 1024)) MB), mariadb-dump $u s"
    done
    o=$(printf '%s\n' "${ours_times[@]}" | median)
    t=$(printf '%s\n' "${theirs_times[@]}" | median)
    results+=("$(awk -v l="${compression/none/plain}" -v o="$o" -v t="$t" -v m="$peak" \
        'BEGIN { printf "%-6s ours %.2f s   mariadb-dump %.2f s   ratio %.2f   our peak memory %.1f MB", l, o, t, o / t, m / 1024 }')")
done
echo
printf '%s\n' "${results[@]}"
