#pragma once
// The question before Delete: it names the tasks it would delete.

#include <QString>
#include <QStringList>

// One task: "Do you want to delete the task (Nightly) now? ...". Several: their count and, one a
// line, their names (the first ten, then how many more). `running` of them are running now: only
// then does the question say that a run will be stopped first.
QString DeleteTasksQuestion(const QStringList& names, int running);
