/*
 * Builds the confirmation texts for deleting the selected tasks or all tasks. At most ten names
 * are listed, and a sentence is added only when some of the tasks are running.
 */
#include "app/DeleteTasksQuestion.h"

#include <QCoreApplication>

namespace {

constexpr int kMostNamesShown = 10;

QString Tr(const char* text) {
    return QCoreApplication::translate("DeleteTasksQuestion", text);
}

// What the question adds when `running` of the `count` tasks run: nothing when none does.
QString StoppedFirst(int count, int running) {
    if (running == 0)
        return {};
    // A single task always gets the singular sentence, whatever number is passed in for running.
    if (count == 1)
        return Tr("\n\nIt will be stopped first.");
    if (running == count)
        return Tr("\n\nThey will be stopped first.");
    return Tr("\n\nThose that are running will be stopped first.");
}

} // namespace

QString DeleteTasksQuestion(const QStringList& names, int running) {
    const auto count = static_cast<int>(names.size());
    if (count == 1)
        return Tr("Do you want to delete the task (%1) now?").arg(names.front()) + StoppedFirst(1, running);
    // Example: with 13 names, the first 10 are listed and then "and 3 more".
    QStringList shown = names.mid(0, kMostNamesShown);
    if (count > kMostNamesShown)
        shown << Tr("and %1 more").arg(count - kMostNamesShown);
    // Both values are filled in by one arg call, so a task name that contains "%2" is not
    // substituted a second time.
    return Tr("Do you want to delete these %1 tasks now?\n\n%2")
               .arg(QString::number(count), shown.join(u'\n')) +
           StoppedFirst(count, running);
}

QString DeleteAllTasksQuestion(int count, int running) {
    return Tr("Do you want to delete all tasks now?") + StoppedFirst(count, running);
}
