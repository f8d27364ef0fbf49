#!/usr/bin/env bash
# Times the copy to another server (task type 2, through dorvane-run --type copy) against
# `mariadb-dump --single-transaction --databases bench | mariadb` between two throwaway servers, in
# alternation, and prints each median wall time, the ratio ours/theirs and both peak memories:
#   1mb:     our INSERT statements of up to 1 MB (--insert-rows 1000000: a statement ends at 1 MB,
#            the size mariadb-dump writes)
#   default: the task's default of 10 rows per INSERT statement
# The destination's copy is dropped before each copy, and every copy is checked against the source
# with CHECKSUM TABLE. The data: bench/mixed-table.sql cut to ROWS rows of mixed types.
#
#   bench/copy-vs-dump.sh [ROUNDS] [ROWS]      (defaults 5 and 2000000; run as root from anywhere)
#
# Set-up in bench/common.sh (builds dorvane-run into build-bench/; the source server). Needs about
# 3 GB free in /tmp.
set -euo pipefail
rounds=${1:-5}
rows=${2:-2000000}
# shellcheck source=bench/common.sh
. "$(dirname "$0")/common.sh"

# The destination server, stopped at exit with the source.
destination=$work/destination
trap '"$root/scripts/test-server.sh" stop "$destination" >/dev/null 2>&1 || true; cleanup' EXIT
source_client=("${client[@]}")
ours=("$build/dorvane-run" --type copy --host "$HOST" --port "$PORT" --user "$USER" --database bench)
env -u MYSQL_PWD "$root/scripts/test-server.sh" start "$destination" >/dev/null
# shellcheck disable=SC1091
. "$destination/server.env"
export DORVANE_DEST_PASSWORD=$PASSWORD
destination_client=(--no-defaults --host="$HOST" --port="$PORT" --user="$USER")
ours+=(--dest-host "$HOST" --dest-port "$PORT" --dest-user "$USER" --data-folder "$work/data")
# The client tools read the password from MYSQL_PWD: the source's, exported by common.sh, or the
# destination's.
on_destination() { MYSQL_PWD=$DORVANE_DEST_PASSWORD "$1" "${destination_client[@]}" "${@:2}"; }
# shellcheck disable=SC2016,SC2034 # theirs and ours_wide are read by compare
theirs=(bash -c 'mariadb-dump "${@:1:4}" --single-transaction --databases bench |
                 MYSQL_PWD=$DORVANE_DEST_PASSWORD mariadb "${@:5:4}"' _ "${source_client[@]}" "${destination_client[@]}")
# shellcheck disable=SC2034
ours_wide=("${ours[@]}" --insert-rows 1000000)

make_mixed_table "$rows"
checksum() { "$@" -N -e "CHECKSUM TABLE bench.mixed" | cut -f2; }
expected=$(checksum mariadb "${source_client[@]}")

# Before each copy: the one before it (if any) must equal the source; then it is dropped.
check_and_drop() {
    local copied
    copied=$(on_destination mariadb -N -e "SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = 'bench'")
    if [ "$copied" = 1 ] && [ "$(checksum on_destination mariadb)" != "$expected" ]; then
        echo "a copy differs from the source" >&2
        exit 1
    fi
    on_destination mariadb -e "DROP DATABASE IF EXISTS bench"
}

results=()
compare 1mb "mariadb-dump | mariadb" check_and_drop ours_wide theirs
compare default "mariadb-dump | mariadb" check_and_drop ours theirs
check_and_drop
echo
echo "rows: $rows"
printf '%s\n' "${results[@]}"
