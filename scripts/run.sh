#!/usr/bin/env bash
# Runs the desktop program as the person at the desktop: installs what is missing, builds a release
# build into build/ and starts build/dorvane. On a machine without a display the program says so in
# one line and how to run the tasks with the service runner build/dvnsvc instead.
#
# Whose program it starts:
# - Through sudo (SUDO_UID and SUDO_GID) or pkexec (PKEXEC_UID), root installs the missing packages;
#   the build and the program then run as that account, with its groups, home and desktop session
#   (DISPLAY or WAYLAND_DISPLAY, XAUTHORITY and DBUS_SESSION_BUS_ADDRESS as sudo kept them, else the
#   account's own; XDG_RUNTIME_DIR the account's /run/user/UID). A build/ an earlier run left to root
#   is handed back to the account, so nothing in the clone belongs to root.
# - As an ordinary account it asks sudo for the missing packages alone, saying first which and why.
# - As root with no account behind it, it says that root's window only shows the tasks, then goes on;
#   in a clone of another account the build runs as that account (build/ handed back to it first),
#   so nothing in the clone belongs to root either; only the program runs as root.
#
# The build runs as many jobs at once as the machine has cores; DORVANE_JOBS sets another number.
#
# Stand-ins for the tests (each a command; unset, the real one runs):
#   DORVANE_RUN_INSTALLER  in place of scripts/install-deps.sh (called as `--missing run` and `run`)
#   DORVANE_RUN_BUILD      in place of the CMake build, called with the clone, the build folder and
#                          the number of jobs
#   DORVANE_RUN_PROGRAM    in place of build/dorvane, called with this script's arguments
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
installer=${DORVANE_RUN_INSTALLER:-$root/scripts/install-deps.sh}
program=${DORVANE_RUN_PROGRAM:-$build/dorvane}
jobs=${DORVANE_JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "DORVANE_JOBS must be a number of jobs above 0, not $jobs" >&2; exit 2; }

CmakeBuild() {
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDORVANE_TESTS=OFF &&
        cmake --build "$2" --parallel "$3" --target dorvane dvnsvc dorvane-run
}

# The account behind root: sudo's, else pkexec's; none for a root login (or sudo from root).
account_uid=
if [ "$(id -u)" -eq 0 ]; then
    account_uid=${SUDO_UID:-${PKEXEC_UID:-}}
    [ "$account_uid" != 0 ] || account_uid=
fi

# as_account: the prefix that runs a command as that account in its session; empty otherwise.
as_account=()
if [ -n "$account_uid" ]; then
    IFS=: read -r account _ _ passwd_gid _ account_home _ < <(getent passwd "$account_uid") || {
        echo "No account has the id $account_uid that sudo or pkexec names." >&2
        exit 1
    }
    account_gid=${SUDO_GID:-$passwd_gid}
    session=(HOME="$account_home" USER="$account" LOGNAME="$account")
    unset_vars=(-u SUDO_USER -u SUDO_UID -u SUDO_GID -u SUDO_COMMAND -u PKEXEC_UID -u MAIL)
    runtime=/run/user/$account_uid
    if [ -d "$runtime" ]; then
        session+=(XDG_RUNTIME_DIR="$runtime")
        if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -S "$runtime/bus" ]; then
            session+=(DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus")
        fi
        if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
            for socket in "$runtime"/wayland-[0-9]*; do
                [ -S "$socket" ] || continue
                session+=(WAYLAND_DISPLAY="${socket##*/}")
                break
            done
        fi
    else
        unset_vars+=(-u XDG_RUNTIME_DIR)
    fi
    if [ -z "${XAUTHORITY:-}" ] && [ -f "$account_home/.Xauthority" ]; then
        session+=(XAUTHORITY="$account_home/.Xauthority")
    fi
    as_account=(setpriv --reuid="$account_uid" --regid="$account_gid" --init-groups
                env "${unset_vars[@]}" "${session[@]}")
fi

if [ "$(id -u)" -eq 0 ] && [ -z "$account_uid" ]; then
    echo "Started as root: root's window only shows the tasks; to make and run them, run scripts/run.sh (or sudo scripts/run.sh) from your desktop account." >&2
fi

# The packages: root installs them; an ordinary account asks sudo for the missing ones alone.
if [ "$(id -u)" -eq 0 ]; then
    "$installer" run >&2
else
    missing=$("$installer" --missing run)
    if [ -n "$missing" ]; then
        echo "The build and the program need packages that are missing; sudo installs them: $missing" >&2
        sudo "$installer" run >&2
    fi
fi

# Who builds: the account behind root, else for root alone the owner of the clone, else whoever runs
# this; as_builder is the prefix that runs a command as that account when it is not this one.
builder_uid=${account_uid:-$(id -u)}
builder_gid=${account_gid:-$(id -g)}
as_builder=("${as_account[@]}")
if [ "$(id -u)" -eq 0 ] && [ -z "$account_uid" ] && [ "$(stat -c %u "$root")" != 0 ]; then
    builder_uid=$(stat -c %u "$root")
    if IFS=: read -r builder _ _ builder_gid _ builder_home _ < <(getent passwd "$builder_uid"); then
        as_builder=(setpriv --reuid="$builder_uid" --regid="$builder_gid" --init-groups
                    env HOME="$builder_home" USER="$builder" LOGNAME="$builder")
    else
        builder=$builder_uid
        builder_gid=$(stat -c %g "$root")
        as_builder=(setpriv --reuid="$builder_uid" --regid="$builder_gid" --clear-groups)
    fi
    echo "The clone belongs to $builder: the build runs as $builder, so that nothing in it belongs to root." >&2
fi

# The build tree belongs to whoever builds: root hands back what an earlier run as root left there;
# an ordinary account cannot, and says how.
if [ -e "$build" ] && foreign=$(find "$build" ! -user "$builder_uid" -print -quit) && [ -n "$foreign" ]; then
    if [ "$(id -u)" -eq 0 ]; then
        echo "Handing $build back to ${builder:-$account} (an earlier run left files of another account there)." >&2
        chown -R "$builder_uid:$builder_gid" "$build"
    else
        echo "$build holds files of another account from an earlier run ($foreign); sudo chown -R $(id -un): $build hands it back." >&2
        exit 1
    fi
fi
if [ "$builder_uid" != "$(id -u)" ] && [ ! -e "$build" ]; then
    mkdir "$build"
    chown "$builder_uid:$builder_gid" "$build"
fi

# The build's output goes to a log; one line says so, and a failed build shows its end.
"${as_builder[@]}" mkdir -p "$build"
echo "Building the release build into $build (the log is $build/build.log)..." >&2
if [ -n "${DORVANE_RUN_BUILD:-}" ]; then
    build_command=("$DORVANE_RUN_BUILD" "$root" "$build" "$jobs")
else
    build_command=(bash -c "$(declare -f CmakeBuild); CmakeBuild \"\$@\"" bash "$root" "$build" "$jobs")
fi
if ! "${as_builder[@]}" bash -c 'log=$1; shift; exec "$@" >"$log" 2>&1' bash "$build/build.log" "${build_command[@]}"; then
    echo "The build failed; the end of $build/build.log:" >&2
    tail -n 30 "$build/build.log" >&2
    exit 1
fi
exec "${as_account[@]}" "$program" "$@"
