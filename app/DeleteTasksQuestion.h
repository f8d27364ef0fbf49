#pragma once
// The questions before Delete and Delete All: Delete names the tasks it would delete; both say when
// a running task will be stopped first.

#include <QString>
#include <QStringList>

// One task: "Do you want to delete the task (Nightly) now? ...". Several: their count and, one a
// line, their names (the first ten, then how many more). `running` of them are running now: only
// then does the question say that a run will be stopped first.
QString DeleteTasksQuestion(const QStringList& names, int running);

// Delete All over `count` tasks, `running` of them running now: only then does the question say
// that a run will be stopped first.
QString DeleteAllTasksQuestion(int count, int running);
