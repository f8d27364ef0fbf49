#pragma once
// The question before Delete: it names the tasks it would delete.

#include <QString>
#include <QStringList>

// One task: "Do you want to delete the task (Nightly) now? ...". Several: their count and, one a
// line, their names (the first ten, then how many more).
QString DeleteTasksQuestion(const QStringList& names);
