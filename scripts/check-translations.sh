#!/usr/bin/env bash
# Fails when lupdate (qt6-l10n-tools) does not take every text of the user interface cleanly:
# it extracts the folders of the user interface into a throwaway .ts file and any warning it
# gives (a tr() it cannot place, "Class ... lacks Q_OBJECT macro", "Qualifying with unknown
# namespace/class") is printed and fails the check. Each text's context must also be its file's
# own: the file's name (DesktopStartVoice for app/DesktopStartVoice.cpp), or a class whose members
# the file defines or declares (CMainFrame for app/CMainFrameClose.cpp), so that a context copied
# from another file, whose translation belongs to that file, fails the check and is named with its
# file and line. Nothing is written into the tree.
# Usage: check-translations.sh [ROOT]   (ROOT: the source tree, by default this repository)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

lupdate=$(command -v lupdate || true)
[ -n "$lupdate" ] || lupdate=/usr/lib/qt6/bin/lupdate
[ -x "$lupdate" ] || { echo "lupdate not found: install qt6-l10n-tools (scripts/install-deps.sh test)." >&2; exit 1; }

folders=()
for folder in app dialogs wizard platform/ui platform/desktop; do
    [ -d "$folder" ] && folders+=("$folder")
done
[ ${#folders[@]} -gt 0 ] || { echo "No user interface folders in $root." >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The includes are written from the root, as the compiler is told with -I.
"$lupdate" -no-obsolete -locations absolute -I "$root" "${folders[@]}" -ts "$out/check.ts" >"$out/log" 2>&1
problems=$(grep -vE "^(Scanning directory '.*'\.\.\.|Updating '.*'\.\.\.|    Found [0-9]+ source text\(s\) .*)$" "$out/log" || true)
if [ -n "$problems" ]; then
    echo "$problems" >&2
    echo "lupdate cannot take these texts as they are written: use tr() in a class with Q_OBJECT, or QCoreApplication::translate." >&2
    exit 1
fi

# Each context with the place of each of its texts, as "context<TAB>file<TAB>line" (the file as
# the .ts names it, relative to $out).
awk '
    /<name>/ { sub(/.*<name>/, ""); sub(/<\/name>.*/, ""); context = $0 }
    /<location filename=/ {
        file = $0; sub(/.*filename="/, "", file); sub(/".*/, "", file)
        line = $0; sub(/.*line="/, "", line); sub(/".*/, "", line)
        print context "\t" file "\t" line
    }' "$out/check.ts" >"$out/places"
mismatches=0
while IFS=$'\t' read -r context file line; do
    file=$(realpath -m --relative-to="$root" "$out/$file")
    class=${context##*::} # a context in a namespace is its class's name
    name=$(basename "$file")
    name=${name%.*}
    [ "$class" = "$name" ] && continue
    grep -qE "(^|[^[:alnum:]_])(${class}::|(class|struct) ${class}([^[:alnum:]_]|$))" "$file" && continue
    echo "$file:$line: the context \"$context\" is not this file's own (\"$name\", or a class it defines)" >&2
    mismatches=$((mismatches + 1))
done < <(sort -t$'\t' -s -u -k1,1 -k2,2 "$out/places") # one line per context and file
if [ "$mismatches" -gt 0 ]; then
    echo "Name each text's context after its own file or class: a translation is looked up by its context." >&2
    exit 1
fi
grep -E "^    Found" "$out/log" | sed 's/^ *//'
