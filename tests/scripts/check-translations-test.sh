#!/usr/bin/env bash
# Runs scripts/check-translations.sh on small source trees, one per case: a header declaring the
# classes Box (with Q_OBJECT) and Plain (without), and one line of wizard/Box.cpp using them, and
# whether the check must accept it: lupdate must take each text, in the context of its file's name or
# of a class the file defines. A refused case must also be named in the check's message.
# Usage: check-translations-test.sh CHECK_TRANSLATIONS_SCRIPT
set -euo pipefail
check=$1
# shellcheck source=tests/scripts/check-cases.sh
source "$(dirname "$0")/check-cases.sh" # the empty folder $tree, CheckCase and CasesVerdict

# line of wizard/Box.cpp | accepted (yes/no)
cases='
QString Box::Text() const { return tr("Shown"); } | yes
QString Box::Text() const { const char* t = QT_TR_NOOP("Shown"); return tr(t); } | yes
QString Free() { return QCoreApplication::translate("Box", "Shown"); } | yes
QString Plain::Text() const { return QCoreApplication::translate("Plain", "Shown"); } | yes
const char* const kShown = QT_TRANSLATE_NOOP("Box", "Shown"); | yes
QString Free() { return QCoreApplication::translate("Free", "Shown"); } | no
QString Free() { return QCoreApplication::translate("Boxes", "Shown"); } | no
const char* const kShown = QT_TRANSLATE_NOOP("OtherFile", "Shown"); | no
QString Plain::Text() const { return tr("Shown"); } | no
QString Missing::Text() const { return tr("Shown"); } | no
'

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
    CheckCase "$check" "$tree" "$line" "$accepted" "wizard/Box.cpp:2:"
done <<<"$cases"
CasesVerdict
