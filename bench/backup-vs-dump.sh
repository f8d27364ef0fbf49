#!/usr/bin/env bash
# Times the backup to SQL files (task type 1, through dorvane-run) against mariadb-dump on the same
# data, in alternation, and prints each median wall time, the ratio ours/theirs and our peak memory
# (maximum resident set size):
#   plain: our .sql file            against  mariadb-dump --single-transaction --quick > file
#   gzip:  our .sql.gz at level 5   against  mariadb-dump --single-transaction --quick | gzip -5 > file
# The data: bench/mixed-table.sql, one table of ROWS rows (default 2,000,000) of mixed types
# (integers, decimals, doubles, dates, varchar, text, BLOB, NULLs, utf8mb4 text) on a throwaway
# server (scripts/test-server.sh).
#
#   bench/backup-vs-dump.sh [ROUNDS] [ROWS]      (defaults 5 and 2000000; run as root from anywhere)
#
# Builds dorvane-run in release mode into build-bench/ first. Needs about 2 GB of free space in /tmp.
set -euo pipefail
rounds=${1:-5}
rows=${2:-2000000}
# shellcheck source=bench/common.sh
. "$(dirname "$0")/common.sh"
out=$work/out
make_mixed_table "$rows"

ours=("$build/dorvane-run" --host "$HOST" --port "$PORT" --user "$USER" --database bench --directory "$out"
      --level 5 --data-folder "$work/data")
ours_plain=("${ours[@]}" --compression none)
ours_gzip=("${ours[@]}" --compression gzip)
dump="mariadb-dump --no-defaults --host=$HOST --port=$PORT --user=$USER --single-transaction --quick bench"
theirs_plain=(bash -c "$dump > '$out/theirs.sql'")
theirs_gzip=(bash -c "$dump | gzip -5 > '$out/theirs.sql.gz'")
empty_output() { rm -rf "$out" && mkdir -p "$out"; }

results=()
compare plain mariadb-dump empty_output ours_plain theirs_plain
compare gzip mariadb-dump empty_output ours_gzip theirs_gzip
echo
printf '%s\n' "${results[@]}"
