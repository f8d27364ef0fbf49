#!/usr/bin/env bash
# Starts or stops a throwaway MariaDB server for the tests.
#   test-server.sh start DIR [SERVER-OPTION...]
#                                   data folder, socket and server.env below DIR; the options
#                                   (such as --character-set-server=latin1) go to mariadbd
#   test-server.sh stop DIR
# The server listens on 127.0.0.1 on a free port (never 3306) and has the account
# dorvane@127.0.0.1 with a random password. DIR/server.env holds what the tests need.
# It holds our own fixture as the database "awkward" (tests/fixtures/awkward.sql) and the sakila
# sample database when the fixtures folder has it: DORVANE_FIXTURES, else ../shared/fixtures beside
# the project. When DORVANE_FIXTURES is set, sakila must be there.
set -euo pipefail

action=${1:?start or stop}
dir=${2:?folder}
shift 2
server_options=("$@")
root=$(cd "$(dirname "$0")/.." && pwd)
fixtures=${DORVANE_FIXTURES:-$root/../shared/fixtures}

stop_server() {
    if [ -f "$dir/mariadbd.pid" ]; then
        local pid
        pid=$(cat "$dir/mariadbd.pid")
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 1 100); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null || true
    fi
    rm -rf "$dir"
}

port_is_free() {
    ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

find_free_port() {
    local port
    for _ in $(seq 1 200); do
        port=$((20000 + RANDOM % 30000))
        if port_is_free "$port"; then
            echo "$port"
            return 0
        fi
    done
    echo "no free port found" >&2
    return 1
}

start_server() {
    if [ -n "${DORVANE_FIXTURES:-}" ] && [ ! -f "$fixtures/sakila/sakila-schema.sql" ]; then
        echo "DORVANE_FIXTURES=$DORVANE_FIXTURES holds no sakila/sakila-schema.sql" >&2
        exit 1
    fi
    stop_server
    mkdir -p "$dir/data" "$dir/tmp"
    local user_opt=()
    [ "$(id -u)" = 0 ] && user_opt=(--user=root)
    # A private temporary folder: bootstrap servers sharing /tmp can collide and crash.
    printf '[mysqld]\ntmpdir=%s\n' "$dir/tmp" >"$dir/my.cnf"
    local installed=
    for _ in 1 2 3; do
        rm -rf "$dir/data"
        if mariadb-install-db --defaults-file="$dir/my.cnf" --datadir="$dir/data" "${user_opt[@]}" \
            --auth-root-authentication-method=normal --skip-test-db >"$dir/install.log" 2>&1; then
            installed=1
            break
        fi
    done
    if [ -z "$installed" ]; then
        echo "mariadb-install-db failed:" >&2
        head -n 20 "$dir/install.log" >&2
        exit 1
    fi

    local port password socket="$dir/mysqld.sock"
    password="pw-$RANDOM-$RANDOM-$$"
    for attempt in 1 2 3 4 5; do
        port=$(find_free_port)
        /usr/sbin/mariadbd --no-defaults --datadir="$dir/data" --socket="$socket" --port="$port" \
            --bind-address=127.0.0.1 --pid-file="$dir/mariadbd.pid" --tmpdir="$dir/tmp" \
            --log-error="$dir/error.log" --innodb-buffer-pool-size=256M --innodb-log-file-size=256M \
            --innodb-flush-log-at-trx-commit=2 --skip-log-bin --max-allowed-packet=64M \
            --event-scheduler=OFF "${user_opt[@]}" "${server_options[@]}" >/dev/null 2>&1 &
        local pid=$!
        for _ in $(seq 1 300); do
            if mariadb-admin --no-defaults --socket="$socket" -uroot ping >/dev/null 2>&1; then
                echo "$pid" >"$dir/mariadbd.pid"
                break 2
            fi
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$pid" 2>/dev/null || true
        echo "server did not start on port $port (attempt $attempt)" >&2
        tail -n 5 "$dir/error.log" >&2 || true
        [ "$attempt" = 5 ] && exit 1
    done

    mariadb --no-defaults --socket="$socket" -uroot <<SQL
CREATE USER 'dorvane'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON *.* TO 'dorvane'@'127.0.0.1' WITH GRANT OPTION;
FLUSH PRIVILEGES;
SQL
    mariadb --no-defaults --socket="$socket" -uroot -e 'CREATE DATABASE awkward'
    mariadb --no-defaults --socket="$socket" -uroot --database=awkward <"$root/tests/fixtures/awkward.sql"
    if [ -f "$fixtures/sakila/sakila-schema.sql" ]; then
        mariadb --no-defaults --socket="$socket" -uroot <"$fixtures/sakila/sakila-schema.sql"
        mariadb --no-defaults --socket="$socket" -uroot <"$fixtures/sakila/sakila-data.sql"
    fi
    cat >"$dir/server.env" <<ENV
HOST=127.0.0.1
PORT=$port
USER=dorvane
PASSWORD=$password
SOCKET=$socket
ENV
    echo "MariaDB test server on 127.0.0.1:$port ($dir)"
}

case "$action" in
start) start_server ;;
stop) stop_server ;;
*) echo "usage: $0 start|stop DIR [SERVER-OPTION...]" >&2; exit 2 ;;
esac
