#!/usr/bin/env bash
# Runs a test program that draws windows without a display: Qt's offscreen platform, and XDG
# folders (runtime, configuration, data, cache) of its own that are removed afterwards, so tests
# running side by side never share settings or sockets.
#   offscreen.sh PROGRAM [ARGUMENTS...]
set -uo pipefail
home=$(mktemp -d "${TMPDIR:-/tmp}/dorvane-display.XXXXXX") || exit 1
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/runtime" "$home/config" "$home/data" "$home/cache"
chmod 700 "$home/runtime"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=$home/runtime XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data \
    XDG_CACHE_HOME=$home/cache
unset DISPLAY WAYLAND_DISPLAY
"$@"
