#!/usr/bin/env bash
# Times the CSV export (task type 4, through dorvane-run) against the standard client's
# `mariadb --batch --quick --raw -e 'SELECT * FROM t' > file` on the same data, in alternation after a
# warm-up of each, and prints each median wall time, the ratio ours/theirs and both peak memories
# (maximum resident set size), then the sizes of both files.
# The data: bench/mixed-table.sql cut to ROWS rows of mixed types, on a throwaway server.
#
#   bench/export-vs-client.sh [ROUNDS] [ROWS]      (defaults 5 and 2000000; run as root from anywhere)
#
# Set-up in bench/common.sh (builds dorvane-run into build-bench/). Needs about 1 GB free in /tmp.
set -euo pipefail
rounds=${1:-5}
rows=${2:-2000000}
# shellcheck source=bench/common.sh
. "$(dirname "$0")/common.sh"

make_mixed_table "$rows"

ours=("$build/dorvane-run" --type export --host "$HOST" --port "$PORT" --user "$USER" --table bench.mixed
      --directory "$work/out" --file-type csv --data-folder "$work/data")
theirs=(bash -c "mariadb ${client[*]} --default-character-set=utf8mb4 --batch --quick --raw -e 'SELECT * FROM mixed' bench \
        > '$work/client.txt'")

measure "${ours[@]}" >/dev/null # warm the buffer pool
measure "${theirs[@]}" >/dev/null

results=()
compare csv client true ours theirs
echo
echo "rows: $rows"
printf '%s\n' "${results[@]}"
echo "files: ours $(stat -c %s "$work/out/bench_mixed.csv") bytes, client $(stat -c %s "$work/client.txt") bytes"
