/*
 * Checks the confirmation text built by DeleteTasksQuestion and DeleteAllTasksQuestion against
 * tables of expected strings. Each row pairs the tasks, or just their count, with how many of them
 * are running. The rows cover one task and several, with none, some or all of them running, and a
 * list long enough to be cut short.
 */
#include "app/DeleteTasksQuestion.h"

#include <gtest/gtest.h>

namespace {

// Builds "Task 1" up to "Task count", so a row can name many tasks without writing each one; a
// count of zero or less gives an empty list.
QStringList Names(int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("Task %1").arg(i);
    return names;
}

// Only a running task is said to be stopped first: a stopped or waiting one loses no run.
TEST(DeleteTasksQuestion, NamesTheTasksItWouldDeleteAndSaysWhenARunIsStopped) {
    // The shared head of the two-task rows, to which each row adds its own stopping sentence or
    // nothing.
    const QString two = QStringLiteral("Do you want to delete these 2 tasks now?\n\nNightly\nWeekly");
    const struct {
        QStringList names;
        int running;
        QString question;
    } cases[] = {
        {{QStringLiteral("Nightly")},
         1,
         QStringLiteral("Do you want to delete the task (Nightly) now?\n\nIt will be stopped first.")},
        {{QStringLiteral("Nightly")}, 0, QStringLiteral("Do you want to delete the task (Nightly) now?")},
        {{QStringLiteral("Nightly"), QStringLiteral("Weekly")},
         2,
         two + QStringLiteral("\n\nThey will be stopped first.")},
        {{QStringLiteral("Nightly"), QStringLiteral("Weekly")},
         1,
         two + QStringLiteral("\n\nThose that are running will be stopped first.")},
        {{QStringLiteral("Nightly"), QStringLiteral("Weekly")}, 0, two},
        {Names(10), 10,
         QStringLiteral("Do you want to delete these 10 tasks now?\n\n") + Names(10).join(u'\n') +
             QStringLiteral("\n\nThey will be stopped first.")},
        {Names(12), 0,
         QStringLiteral("Do you want to delete these 12 tasks now?\n\n") + Names(10).join(u'\n') +
             QStringLiteral("\nand 2 more")},
    };
    // The size and running count are streamed onto a failure so the failing row can be told apart.
    // The 12-task row shows that only the first ten names are listed, followed by a count of the
    // rest: 12 - 10 gives "and 2 more".
    for (const auto& c : cases)
        EXPECT_EQ(DeleteTasksQuestion(c.names, c.running), c.question) << c.names.size() << " " << c.running;
}

// Delete All says so too, in the same words.
TEST(DeleteTasksQuestion, DeleteAllSaysWhenARunIsStopped) {
    const QString all = QStringLiteral("Do you want to delete all tasks now?");
    const struct {
        int count;
        int running;
        QString question;
    } cases[] = {
        {3, 0, all},
        {1, 1, all + QStringLiteral("\n\nIt will be stopped first.")},
        {2, 2, all + QStringLiteral("\n\nThey will be stopped first.")},
        {3, 1, all + QStringLiteral("\n\nThose that are running will be stopped first.")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeleteAllTasksQuestion(c.count, c.running), c.question) << c.count << " " << c.running;
}

} // namespace
