#!/usr/bin/env bash
# Runs scripts/check-translations.sh on small source trees, one per case: a header declaring the
# classes Box (with Q_OBJECT) and Plain (without), and one line of wizard/Box.cpp using them, and
# whether the check must accept it. A refused case must also be named in the check's message.
# Usage: check-translations-test.sh CHECK_TRANSLATIONS_SCRIPT
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# line of wizard/Box.cpp | accepted (yes/no)
cases='
QString Box::Text() const { return tr("Shown"); } | yes
QString Box::Text() const { const char* t = QT_TR_NOOP("Shown"); return tr(t); } | yes
QString Free() { return QCoreApplication::translate("Free", "Shown"); } | yes
QString Plain::Text() const { return tr("Shown"); } | no
QString Missing::Text() const { return tr("Shown"); } | no
'

failures=0
while IFS='|' read -r line accepted; do
    read -r line <<<"$line"
    read -r accepted <<<"$accepted"
    [ -n "$line" ] || continue
    rm -rf "${tree:?}"/*
    mkdir -p "$tree/wizard"
    printf '%s\n' '#pragma once' '#include <QCoreApplication>' \
        'class Box : public QObject {' '    Q_OBJECT' 'public:' '    QString Text() const;' '};' \
        'class Plain {' 'public:' '    QString Text() const;' '};' >"$tree/wizard/Box.h"
    printf '#include "wizard/Box.h"\n%s\n' "$line" >"$tree/wizard/Box.cpp"
    if output=$("$check" "$tree" 2>&1); then result=yes; else result=no; fi
    if [ "$result" != "$accepted" ]; then
        echo "FAIL: $line: accepted=$result, expected $accepted" >&2
        printf '    %s\n' "$output" >&2
        failures=$((failures + 1))
    elif [ "$result" = no ] && ! grep -qF "wizard/Box.cpp:2:" <<<"$output"; then
        echo "FAIL: $line was refused without naming the line:" >&2
        printf '    %s\n' "$output" >&2
        failures=$((failures + 1))
    fi
done <<<"$cases"

if [ "$failures" -gt 0 ]; then
    echo "$failures case(s) failed." >&2
    exit 1
fi
echo "All cases passed."
