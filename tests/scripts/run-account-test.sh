#!/usr/bin/env bash
# Runs scripts/run.sh as sudo and pkexec leave it, as an ordinary account and as root alone, with
# harmless stand-ins for the package installer, the build and the program (its DORVANE_RUN_*
# variables) and for sudo (on the PATH), in a throwaway clone of a throwaway account (or of root).
# Each case says who must run the build, with how many jobs, and the program, and the build tree
# must afterwards hold no file of another account than the builder's. Needs root (to make the
# account); skipped otherwise.
# Usage: run-account-test.sh RUN_SCRIPT
set -euo pipefail
run_script=$1
if [ "$(id -u)" -ne 0 ]; then
    echo "Skipped: making a throwaway account needs root."
    exit 77
fi

failures=0
tmp=$(mktemp -d)
chmod 755 "$tmp"
user=dvnrun$$
useradd --no-create-home --home-dir "$tmp/home" --shell /bin/sh --user-group "$user"
uid=$(id -u "$user")
gid=$(id -g "$user")
runtime=/run/user/$uid
made_runtime=false
made_run_user=false
if [ ! -e /run/user ]; then
    mkdir -m 755 /run/user
    made_run_user=true
fi
if [ ! -e "$runtime" ]; then
    mkdir "$runtime"
    chown "$uid:$gid" "$runtime"
    made_runtime=true
fi
Cleanup() {
    if $made_runtime; then rm -rf "$runtime"; fi
    if $made_run_user; then rmdir /run/user; fi
    userdel "$user" 2>/dev/null || true
    rm -rf "$tmp"
}
trap Cleanup EXIT
mkdir -p "$tmp/home" "$tmp/bin" "$tmp/sudo-bin" "$tmp/out"
chown "$uid:$gid" "$tmp/home"
chmod 777 "$tmp/out"
record=$tmp/out/record

# The stand-ins write who ran them into $record; the installer's missing list is $tmp/missing.
cat >"$tmp/bin/installer" <<EOF
#!/bin/sh
if [ "\$1" = --missing ]; then cat "$tmp/missing"; else echo "install uid=\$(id -u)" >>"$record"; fi
EOF
cat >"$tmp/bin/build" <<EOF
#!/bin/sh
echo "build uid=\$(id -u) jobs=\$3" >>"$record"
mkdir -p "\$2/objects" && echo object >"\$2/objects/main.o"
EOF
cat >"$tmp/bin/program" <<EOF
#!/bin/sh
echo "program uid=\$(id -u) gid=\$(id -g) home=\$HOME user=\${USER-} runtime=\${XDG_RUNTIME_DIR-} display=\${DISPLAY-} sudo_uid=\${SUDO_UID-} args=\$*" >>"$record"
EOF
cat >"$tmp/sudo-bin/sudo" <<EOF
#!/bin/sh
echo "sudo \$*" >>"$record"
echo "(sudo asked)" >&2
exec "\$@"
EOF
chmod 755 "$tmp/bin/"* "$tmp/sudo-bin/sudo"

Fail() {
    echo "FAIL: $case_name: $1" >&2
    printf '    output: %s\n' "$output" >&2
    sed 's/^/    record: /' "$record" >&2
    failures=$((failures + 1))
}

# started by | missing packages | build/ left by | clone of | runs as | builds as | sudo asked | DORVANE_JOBS
cases='
sudo    |                    |      | account | account | account | no  |
sudo    |                    | root | account | account | account | no  | 3
pkexec  |                    | root | account | account | account | no  |
account |                    |      | account | account | account | no  | 2
account | libfoo-dev qt6-bar |      | account | account | account | yes |
account |                    | root | account | refused |         | no  |
root    |                    |      | account | root    | account | no  |
root    |                    | root | account | root    | account | no  | 5
root    |                    |      | root    | root    | root    | no  |
sudo-by-root |               |      | account | root    | account | no  |
'
while IFS='|' read -r started missing left_by clone_of runs_as builds_as sudo_asked jobs; do
    read -r started <<<"$started"
    [ -n "$started" ] || continue
    read -r missing <<<"$missing" || true
    read -r left_by <<<"$left_by" || true
    read -r clone_of <<<"$clone_of"
    read -r runs_as <<<"$runs_as"
    read -r builds_as <<<"$builds_as" || true
    read -r sudo_asked <<<"$sudo_asked"
    read -r jobs <<<"$jobs" || true
    case_name="started by $started, missing '${missing}', build/ left by '${left_by:-nobody}', clone of $clone_of, jobs '${jobs}'"

    clone=$tmp/clone
    rm -rf "$clone"
    : >"$record"
    chmod 666 "$record"
    mkdir -p "$clone/scripts"
    cp "$run_script" "$clone/scripts/run.sh"
    [ "$clone_of" = root ] || chown -R "$uid:$gid" "$clone"
    printf '%s\n' "$missing" >"$tmp/missing"
    if [ "$left_by" = root ]; then
        mkdir -p "$clone/build/objects" && echo old >"$clone/build/objects/old.o"
    fi

    stand_ins=(DORVANE_RUN_INSTALLER="$tmp/bin/installer" DORVANE_RUN_BUILD="$tmp/bin/build"
               DORVANE_RUN_PROGRAM="$tmp/bin/program")
    base=(PATH="/usr/sbin:/usr/bin:/sbin:/bin" "${stand_ins[@]}")
    [ -z "$jobs" ] || base+=(DORVANE_JOBS="$jobs")
    display=:7 # the desktop session's display, which sudo keeps and pkexec drops
    [ "$started" != pkexec ] || display=
    case $started in
        sudo) command=(env -i "${base[@]}" HOME=/root USER=root SUDO_USER="$user" SUDO_UID="$uid" SUDO_GID="$gid"
                       SUDO_COMMAND="$clone/scripts/run.sh" DISPLAY="$display") ;;
        pkexec) command=(env -i "${base[@]}" HOME=/root USER=root PKEXEC_UID="$uid") ;;
        account) command=(setpriv --reuid="$uid" --regid="$gid" --init-groups
                          env -i "${base[@]}" PATH="$tmp/sudo-bin:/usr/bin:/bin" HOME="$tmp/home" USER="$user"
                          XDG_RUNTIME_DIR="$runtime" DISPLAY="$display") ;;
        root) command=(env -i "${base[@]}" HOME=/root USER=root DISPLAY="$display") ;;
        sudo-by-root) command=(env -i "${base[@]}" HOME=/root USER=root SUDO_USER=root SUDO_UID=0 SUDO_GID=0
                               DISPLAY="$display") ;;
    esac
    status=0
    output=$("${command[@]}" "$clone/scripts/run.sh" --first "two words" 2>&1 </dev/null) || status=$?

    case $runs_as in
        account) want_uid=$uid want_home=$tmp/home want_user=$user want_runtime=$runtime ;;
        root) want_uid=0 want_home=/root want_user=root want_runtime= ;;
        refused) want_uid= ;;
    esac
    case $builds_as in
        account) build_uid=$uid ;;
        root) build_uid=0 ;;
    esac
    if [ -z "$want_uid" ]; then
        [ "$status" -ne 0 ] || Fail "the script went on"
        grep -q "^program\|^build" "$record" && Fail "it built or started the program"
        grep -qF "sudo chown -R $user: $clone/build" <<<"$output" || Fail "it does not say how to hand build/ back"
    else
        [ "$status" -eq 0 ] || Fail "the script failed ($status)"
        want_build="build uid=$build_uid jobs=${jobs:-$(nproc)}"
        [ "$(grep -cx "$want_build" "$record")" -eq 1 ] || Fail "the build did not run once as: $want_build"
        want="program uid=$want_uid gid=$(id -g "$want_uid") home=$want_home user=$want_user runtime=$want_runtime display=$display "
        grep -qF "$want" "$record" || Fail "the program did not run as: $want"
        grep -q " args=--first two words$" "$record" || Fail "the program's arguments differ"
        if [ "$runs_as" = account ]; then
            grep -q " sudo_uid= " "$record" || Fail "the program still sees sudo's variables"
        fi
        if [ "$started" != account ]; then
            grep -qx "install uid=0" "$record" || Fail "root did not run the installer"
        fi
        if [ -d "$clone/build" ]; then
            foreign=$(find "$clone/build" ! -user "$build_uid" -print)
            [ -z "$foreign" ] || Fail "files of another account in the build tree: $foreign"
        else
            Fail "no build tree was made"
        fi
    fi

    if [ "$sudo_asked" = yes ]; then
        grep -qx "sudo $tmp/bin/installer run" "$record" || Fail "sudo was not asked to install"
        grep -qx "install uid=$uid" "$record" || Fail "the installer did not run through sudo"
        said=$(grep -n "need packages that are missing.*$missing" <<<"$output" | cut -d: -f1 || true)
        asked=$(grep -n "(sudo asked)" <<<"$output" | cut -d: -f1)
        [ -n "$said" ] && [ "$said" -lt "$asked" ] || Fail "no line names the missing packages before sudo"
    else
        grep -q "^sudo" "$record" && Fail "sudo was asked"
    fi

    said=$(grep -n "root's window only shows the tasks" <<<"$output" | cut -d: -f1 || true)
    if [ "$runs_as" = root ]; then
        building=$(grep -n "^Building" <<<"$output" | cut -d: -f1 || true)
        [ -n "$said" ] && [ -n "$building" ] && [ "$said" -lt "$building" ] ||
            Fail "no line before the build says that root's window only shows the tasks"
    else
        [ -z "$said" ] || Fail "it speaks of root's window"
    fi
done <<<"$cases"

# A number of jobs that is none is refused before anything is installed or built.
case_name="DORVANE_JOBS=0"
: >"$record"
status=0
output=$(env -i PATH="/usr/sbin:/usr/bin:/sbin:/bin" DORVANE_RUN_INSTALLER="$tmp/bin/installer" \
    DORVANE_RUN_BUILD="$tmp/bin/build" DORVANE_RUN_PROGRAM="$tmp/bin/program" DORVANE_JOBS=0 HOME=/root \
    "$clone/scripts/run.sh" 2>&1 </dev/null) || status=$?
[ "$status" -eq 2 ] || Fail "it did not exit 2 ($status)"
grep -qF "DORVANE_JOBS must be a number of jobs above 0, not 0" <<<"$output" || Fail "it does not say why"
[ ! -s "$record" ] || Fail "it installed, built or started something"

if [ "$failures" -gt 0 ]; then
    echo "$failures case(s) failed." >&2
    exit 1
fi
echo "Every case passed."
