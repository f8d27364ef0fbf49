# Sourced by the tests of the check scripts: CheckCase runs a check on a small tree and counts a
# failure when its verdict is not the expected one, or when a refusal does not name the place;
# CasesVerdict ends the test. Each case builds its tree in the folder $tree, removed at the end.
failures=0
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# CheckCase CHECK TREE DESCRIPTION ACCEPTED(yes/no) PLACE
CheckCase() {
    local output result
    if output=$("$1" "$2" 2>&1); then result=yes; else result=no; fi
    if [ "$result" != "$4" ]; then
        echo "FAIL: $3: accepted=$result, expected $4" >&2
        printf '    %s\n' "$output" >&2
        failures=$((failures + 1))
    elif [ "$result" = no ] && ! grep -qF "$5" <<<"$output"; then
        echo "FAIL: $3 was refused without naming $5:" >&2
        printf '    %s\n' "$output" >&2
        failures=$((failures + 1))
    fi
}

CasesVerdict() {
    if [ "$failures" -gt 0 ]; then
        echo "$failures case(s) failed." >&2
        exit 1
    fi
    echo "Every case passed."
}
