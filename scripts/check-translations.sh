#!/usr/bin/env bash
# Fails when lupdate (qt6-l10n-tools) does not take every text of the user interface cleanly:
# it extracts the folders of the user interface into a throwaway .ts file and any warning it
# gives (a tr() it cannot place, "Class ... lacks Q_OBJECT macro", "Qualifying with unknown
# namespace/class") is printed and fails the check. Nothing is written into the tree.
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
"$lupdate" -no-obsolete -locations none -I "$root" "${folders[@]}" -ts "$out/check.ts" >"$out/log" 2>&1
problems=$(grep -vE "^(Scanning directory '.*'\.\.\.|Updating '.*'\.\.\.|    Found [0-9]+ source text\(s\) .*)$" "$out/log" || true)
if [ -n "$problems" ]; then
    echo "$problems" >&2
    echo "lupdate cannot take these texts as they are written: use tr() in a class with Q_OBJECT, or QCoreApplication::translate." >&2
    exit 1
fi
grep -E "^    Found" "$out/log" | sed 's/^ *//'
