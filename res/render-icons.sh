#!/usr/bin/env bash
# Renders the SVG sources of res/icons/src into the PNG files the program builds in (needs
# rsvg-convert, Debian package librsvg2-bin). Run after changing a picture; the PNGs are committed.
set -euo pipefail
res=$(cd "$(dirname "$0")" && pwd)
src=$res/icons/src
for size in 16 24 32 48 64 128; do
    rsvg-convert -w "$size" -h "$size" "$src/dorvane.svg" -o "$res/icons/dorvane-$size.png"
done
for icon in new edit delete properties backuplist start stop run viewlog options liststyle; do
    rsvg-convert -w 32 -h 32 "$src/$icon.svg" -o "$res/icons/toolbar/$icon.png"
done
for icon in task loginfo logwarning logerror; do
    for size in 18 32; do
        rsvg-convert -w "$size" -h "$size" "$src/$icon.svg" -o "$res/icons/list-$icon-$size.png"
    done
done
rsvg-convert -w 480 -h 300 "$src/splash.svg" -o "$res/splash.png"
