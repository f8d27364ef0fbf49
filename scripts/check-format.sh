#!/usr/bin/env bash
# Fails, naming the files, when a C++ file that git tracks differs from what clang-format makes of
# it with the project's .clang-format. `clang-format -i FILE` mends one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test
cd "$root"
drifted=$(git ls-files -z '*.cpp' '*.h' | xargs -0 -n 200 clang-format --dry-run 2>&1 |
          sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: .*/\1/p' | sort -u)
if [ -n "$drifted" ]; then
    echo "Not formatted as .clang-format says (run clang-format -i on them):" >&2
    printf '  %s\n' $drifted >&2
    exit 1
fi
echo "Every C++ file is formatted."
