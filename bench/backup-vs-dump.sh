#!/usr/bin/env bash
# Times the backup to SQL files (task type 1, through dorvane-run) against mariadb-dump on the same
# data, in alternation, and prints each median wall time, the ratio ours/theirs and our peak memory
# (maximum resident set size):
#   plain: our .sql file            against  mariadb-dump --single-transaction --quick > file
#   gzip:  our .sql.gz at level 5   against  mariadb-dump --single-transaction --quick | gzip -5 > file
#   fetch: dorvane-fetch (the rows read as our backup reads them, nothing done with them)
#          against  the same mariadb-dump: the least time any dump of the table can take, and the
#          least ratio any program can reach against mariadb-dump here
# The data: bench/mixed-table.sql, one table of ROWS rows (default 2,000,000) of mixed types
# (integers, decimals, doubles, dates, varchar, text, BLOB, NULLs, utf8mb4 text) on a throwaway
# server (scripts/test-server.sh). With --small-tables, a database of TABLES (default 200) tables
# of ten rows each instead, plain files only: the cost of each table rather than of each value.
#
#   bench/backup-vs-dump.sh [ROUNDS] [ROWS]                      (defaults 5 and 2000000)
#   bench/backup-vs-dump.sh --small-tables [ROUNDS] [TABLES]     (defaults 5 and 200)
#
# Run as root from anywhere. Builds dorvane-run in release mode into build-bench/ first. Needs
# about 2 GB of free space in /tmp.
set -euo pipefail
small_tables=false
if [ "${1:-}" = --small-tables ]; then
    small_tables=true
    shift
fi
rounds=${1:-5}
size=${2:-}
bench_program="dorvane-run dorvane-fetch"
# shellcheck source=bench/common.sh
. "$(dirname "$0")/common.sh"
out=$work/out
if $small_tables; then
    make_small_tables "${size:-200}"
else
    make_mixed_table "${size:-2000000}"
fi

ours=("$build/dorvane-run" --host "$HOST" --port "$PORT" --user "$USER" --database bench --directory "$out"
      --level 5 --data-folder "$work/data")
ours_plain=("${ours[@]}" --compression none)
ours_gzip=("${ours[@]}" --compression gzip)
dump="mariadb-dump --no-defaults --host=$HOST --port=$PORT --user=$USER --single-transaction --quick bench"
theirs_plain=(bash -c "$dump > '$out/theirs.sql'")
theirs_gzip=(bash -c "$dump | gzip -5 > '$out/theirs.sql.gz'")
empty_output() { rm -rf "$out" && mkdir -p "$out"; }

results=()
fetch_only=("$build/dorvane-fetch" "$HOST" "$PORT" "$USER" bench mixed)
compare plain mariadb-dump empty_output ours_plain theirs_plain
$small_tables || compare gzip mariadb-dump empty_output ours_gzip theirs_gzip
$small_tables || compare fetch mariadb-dump empty_output fetch_only theirs_plain
echo
printf '%s\n' "${results[@]}"
