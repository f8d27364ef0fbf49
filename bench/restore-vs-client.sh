#!/usr/bin/env bash
# Times the restore from files (task type 6, through dorvane-run) against the standard client on the
# same mariadb-dump file, in alternation, each run into a fresh empty database, and prints each
# median wall time, the ratio ours/theirs and our peak memory (maximum resident set size):
#   plain: our task on bench.sql      against  mariadb target < bench.sql
#   gzip:  our task on bench.sql.gz   against  zcat bench.sql.gz | mariadb target
#   own:   our task on ours.sql       against  mariadb target < ours.sql
# The data: bench/mixed-table.sql (ROWS rows of mixed types, default 2,000,000) dumped with mariadb-dump
# --single-transaction --quick (bench.sql), and by a backup task of ours with its defaults, INSERT
# statements of 10 rows (ours.sql, its database renamed to target). Every restore of ours is checked
# with CHECKSUM TABLE.
#
#   bench/restore-vs-client.sh [ROUNDS] [ROWS]      (defaults 5 and 2000000; run as root from anywhere)
#
# Builds dorvane-run in release mode into build-bench/ first. Needs about 2 GB of free space in /tmp.
set -euo pipefail
rounds=${1:-5}
rows=${2:-2000000}
# shellcheck source=bench/common.sh
. "$(dirname "$0")/common.sh"
make_mixed_table "$rows"

echo "Dumping..."
mariadb-dump "${client[@]}" --single-transaction --quick bench >"$work/bench.sql"
gzip -5 -k "$work/bench.sql"
"$build/dorvane-run" --host "$HOST" --port "$PORT" --user "$USER" --database bench --directory "$work/own" \
    --compression none --data-folder "$work/data" >/dev/null
mv "$work"/own/*.sql "$work/ours.sql"
# shellcheck disable=SC2016 # the back-quotes are the names' own
sed -i '/^CREATE DATABASE\|^USE /s/`bench`/`target`/' "$work/ours.sql"
echo "dump $(du -h "$work/bench.sql" | cut -f1), gzip -5 $(du -h "$work/bench.sql.gz" | cut -f1)," \
    "ours $(du -h "$work/ours.sql" | cut -f1)"
printf 'USE target;\n' >"$work/use.sql"
source_sum=$(mariadb "${client[@]}" -N -e "CHECKSUM TABLE bench.mixed" | cut -f2)

# Before each run an empty database; before the client's run, our restore is checked first.
fresh_target() {
    if [ "$1" = theirs ] && [ "$(mariadb "${client[@]}" -N -e "CHECKSUM TABLE target.mixed" | cut -f2)" != "$source_sum" ]; then
        echo "our restore differs from the source" >&2
        exit 1
    fi
    mariadb "${client[@]}" -e "DROP DATABASE IF EXISTS target; CREATE DATABASE target"
}

ours=("$build/dorvane-run" --host "$HOST" --port "$PORT" --user "$USER" --data-folder "$work/data"
      --restore "$work/use.sql")
ours_plain=("${ours[@]}" --restore "$work/bench.sql")
ours_gzip=("${ours[@]}" --restore "$work/bench.sql.gz")
client_line="mariadb --no-defaults --host=$HOST --port=$PORT --user=$USER target"
theirs_plain=(bash -c "$client_line < '$work/bench.sql'")
theirs_gzip=(bash -c "set -o pipefail; zcat '$work/bench.sql.gz' | $client_line")
ours_own=("${ours[@]}" --restore "$work/ours.sql")
theirs_own=(bash -c "$client_line < '$work/ours.sql'")

results=()
compare plain client fresh_target ours_plain theirs_plain
compare gzip client fresh_target ours_gzip theirs_gzip
compare own client fresh_target ours_own theirs_own
echo
printf '%s\n' "${results[@]}"
