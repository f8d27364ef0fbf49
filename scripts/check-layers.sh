#!/usr/bin/env bash
# Fails, naming each file and line, on an #include "folder/..." that points up the layers or
# sideways, and on a Qt include below the user interface; and, naming the files, on a circle of uses
# (below). The layers (each on those before it):
#   platform <- model <- mysql <- engine <- dialogs <- wizard <- app
# legacy beside model (on platform and model); platform/ui (the widget kit) and platform/desktop
# (the desktop adapters), the Qt layers, each on platform alone and used from dialogs up; each task family engine/<family> on the engine core alone, engine/routines
# on the families; service, cli and bench on engine. Only platform/ui, platform/desktop, dialogs,
# wizard and app include Qt. Sub-folders belong to their folder's layer (wizard/x is wizard).
# Usage: check-layers.sh [ROOT]   (ROOT: the source tree, by default this repository)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

top_folders=(platform model legacy mysql engine service cli bench dialogs wizard app)
present=()
for folder in "${top_folders[@]}"; do
    [ -d "$folder" ] && present+=("$folder")
done
[ ${#present[@]} -eq 0 ] && { echo "No source folders in $root." >&2; exit 1; }

{ grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${present[@]}" || true; } |
awk -v tops="${top_folders[*]}" '
# The layer of a path below the root: its folder, a sub-folder counting as its folder, except
# platform/ui, platform/desktop and the sub-folders of engine, which are layers of their own.
function layer(path,   part) {
    if (path ~ /^platform\/ui\//) return "platform/ui"
    if (path ~ /^platform\/desktop\//) return "platform/desktop"
    split(path, part, "/")
    if (part[1] == "engine" && path ~ /^engine\/[^\/]+\//) return "engine/" part[2]
    return part[1]
}
function permits(from, to,   list, n, i) {
    n = split(allowed[from], list, " ")
    for (i = 1; i <= n; i++)
        if (list[i] == to || (list[i] == "engine/*" && to ~ /^engine\//)) return 1
    return 0
}
function family(from) { return from ~ /^engine\// && from != "engine/routines" }
BEGIN {
    split(tops, list, " ")
    for (i in list) top[list[i]] = 1
    # The layers each layer may include beside itself; "engine/*" is every sub-folder of engine.
    below_ui = "platform model legacy mysql engine engine/*"
    allowed["platform"] = ""
    allowed["platform/ui"] = allowed["platform/desktop"] = "platform"
    allowed["model"] = "platform"
    allowed["legacy"] = "platform model"
    allowed["mysql"] = "platform model"
    allowed["engine"] = "platform model legacy mysql"
    allowed["engine/family"] = "platform model legacy mysql engine"
    allowed["engine/routines"] = below_ui
    allowed["service"] = allowed["cli"] = allowed["bench"] = below_ui
    allowed["dialogs"] = below_ui " platform/ui platform/desktop"
    allowed["wizard"] = below_ui " platform/ui platform/desktop dialogs"
    allowed["app"] = below_ui " platform/ui platform/desktop dialogs wizard"
    qt["platform/ui"] = qt["platform/desktop"] = qt["dialogs"] = qt["wizard"] = qt["app"] = 1
}
{
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    line = rest; sub(/:.*/, "", line)
    text = substr(rest, length(line) + 2)
    from = layer(file)
    rules = family(from) ? "engine/family" : from
    if (match(text, /"[^"]+\/[^"]+"/)) {
        included = substr(text, RSTART + 1, RLENGTH - 2)
        split(included, part, "/")
        if (!(part[1] in top)) next
        to = layer(included)
        if (to != from && !permits(rules, to)) {
            printf "%s:%s: %s includes \"%s\" of %s, which is not below it\n", file, line, from, included, to > "/dev/stderr"
            faults++
        }
    } else if (match(text, /<Q[^>]*>/) && !(from in qt)) {
        printf "%s:%s: %s includes Qt (%s); only platform/ui, platform/desktop, dialogs, wizard and app may\n", file, line, from,
               substr(text, RSTART, RLENGTH) > "/dev/stderr"
        faults++
    }
}
END {
    if (faults) {
        printf "%d include(s) against the layers.\n", faults > "/dev/stderr"
        exit 1
    }
    print "Every include points down the layers."
}'

# No circle of uses: a file (its header and source together, "engine/RunnerStart") uses another when
# its source includes the other's header. A header includes what its declarations need, so a sheet
# and its pages may name each other there; what the code of two files calls of each other is a circle.
{ grep -rnE --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+/' "${present[@]}" || true; } |
awk -v tops="${top_folders[*]}" '
function stem(path) { sub(/\.[^.\/]*$/, "", path); return path }
function visit(file,   list, n, i, next_file, k, circle) {
    state[file] = 1
    path[++depth] = file
    n = split(uses[file], list, " ")
    for (i = 1; i <= n; i++) {
        next_file = list[i]
        if (state[next_file] == 1) {
            circle = next_file
            for (k = depth; path[k] != next_file; k--) circle = path[k] " -> " circle
            printf "circle of uses: %s -> %s\n", next_file, circle > "/dev/stderr"
            faults++
        } else if (!state[next_file]) {
            visit(next_file)
        }
    }
    state[file] = 2
    depth--
}
BEGIN { split(tops, list, " "); for (i in list) top[list[i]] = 1 }
{
    from = $0; sub(/:.*/, "", from); from = stem(from)
    if (match($0, /"[^"]+"/)) {
        to = stem(substr($0, RSTART + 1, RLENGTH - 2))
        split(to, part, "/")
        if (to != from && (part[1] in top) && index(" " uses[from] " ", " " to " ") == 0)
            uses[from] = uses[from] " " to
    }
}
END {
    for (file in uses)
        if (!state[file])
            visit(file)
    if (faults) {
        printf "%d circle(s) of uses.\n", faults > "/dev/stderr"
        exit 1
    }
    print "No file uses itself through others."
}'
