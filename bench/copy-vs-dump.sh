#!/usr/bin/env bash
# Times the copy to another server (task type 2, through dorvane-run --type copy) against
# `mariadb-dump --single-transaction --databases bench | mariadb` between two throwaway servers, in
# alternation, and prints each median wall time, the ratio ours/theirs and both peak memories:
#   1mb:     our INSERT statements of up to 1 MB (--insert-rows 1000000: a statement ends at 1 MB,
#            the size mariadb-dump writes)
#   default: the task's default of 10 rows per INSERT statement
#   type3:   a database copy (task type 3, --dest-database) on the source server itself, against
#            CREATE TABLE ... LIKE and INSERT ... SELECT there: the server's own bound, a figure only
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
# shellcheck disable=SC2034 # read by compare
ours_local=(env "DORVANE_DEST_PASSWORD=$MYSQL_PWD" "${ours[@]}" --dest-host "$HOST" --dest-port "$PORT"
            --dest-user "$USER" --dest-database copy --data-folder "$work/data")
# shellcheck disable=SC2034
theirs_local=(mariadb "${source_client[@]}" -e "CREATE TABLE copy.mixed LIKE bench.mixed;
                                                INSERT INTO copy.mixed SELECT * FROM bench.mixed")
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

# The same for the database copy on the source server, which is then made again, empty.
check_and_renew_local() {
    if [ "$(mariadb "${source_client[@]}" -N -e "SELECT COUNT(*) FROM information_schema.TABLES
              WHERE TABLE_SCHEMA = 'copy'")" = 1 ] &&
        [ "$(mariadb "${source_client[@]}" -N -e "CHECKSUM TABLE copy.mixed" | cut -f2)" != "$expected" ]; then
        echo "a database copy differs from the source" >&2
        exit 1
    fi
    mariadb "${source_client[@]}" -e "DROP DATABASE IF EXISTS copy; CREATE DATABASE copy CHARACTER SET utf8mb4"
}

results=()
compare 1mb "mariadb-dump | mariadb" check_and_drop ours_wide theirs
compare default "mariadb-dump | mariadb" check_and_drop ours theirs
check_and_drop
compare type3 "LIKE + INSERT SELECT" check_and_renew_local ours_local theirs_local
check_and_renew_local
echo
echo "rows: $rows"
printf '%s\n' "${results[@]}"
