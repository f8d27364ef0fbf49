#!/usr/bin/env bash
# Runs scripts/check-layers.sh on small source trees, one per case: a file with one include, and
# whether the check must accept it. A refused case must also be named in the check's message.
# Usage: check-layers-test.sh CHECK_LAYERS_SCRIPT
set -euo pipefail
check=$1
# shellcheck source=tests/scripts/check-cases.sh
source "$(dirname "$0")/check-cases.sh" # the empty folder $tree, CheckCase and CasesVerdict

# file | include | accepted (yes/no)
cases='
model/Task.cpp | "platform/Clock.h" | yes
model/Task.cpp | "mysql/Server.h" | no
model/Task.cpp | "legacy/Reader.h" | no
model/Task.cpp | <QString> | no
legacy/Reader.cpp | "model/Task.h" | yes
mysql/Server.cpp | "legacy/Reader.h" | no
engine/Core.cpp | "engine/backup/Backup.h" | no
engine/copy/Copy.cpp | "engine/Core.h" | yes
engine/copy/Copy.cpp | "engine/backup/Backup.h" | no
engine/routines/All.cpp | "engine/copy/Copy.h" | yes
service/main/Runner.cpp | "engine/routines/All.h" | yes
service/Runner.cpp | "dialogs/Box.h" | no
engine/Core.cpp | <QtCore/QObject> | no
platform/ui/Box.cpp | <QWidget> | yes
platform/ui/Box.cpp | "model/Task.h" | no
platform/Clock.cpp | "platform/ui/Box.h" | no
dialogs/Box.cpp | "platform/ui/Box.h" | yes
dialogs/Box.cpp | "wizard/Page.h" | no
wizard/server/Page.cpp | "wizard/Sheet.h" | yes
wizard/server/Page.cpp | "dialogs/Box.h" | yes
wizard/server/Page.cpp | "app/Frame.h" | no
app/main/main.cpp | "wizard/Sheet.h" | yes
app/Frame.cpp | "legacy/Reader.h" | yes
app/Frame.cpp | "support/Helper.h" | yes
'

while IFS='|' read -r file include accepted; do
    read -r file <<<"$file"
    read -r include <<<"$include"
    read -r accepted <<<"$accepted"
    [ -n "$file" ] || continue
    rm -rf "${tree:?}"/*
    mkdir -p "$tree/$(dirname "$file")"
    printf '#include %s\n\nint main() { return 0; }\n' "$include" >"$tree/$file"
    CheckCase "$check" "$tree" "$file including $include" "$accepted" "$file:1:"
done <<<"$cases"
CasesVerdict
