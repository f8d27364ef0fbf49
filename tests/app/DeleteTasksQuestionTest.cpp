#include "app/DeleteTasksQuestion.h"

#include <gtest/gtest.h>

namespace {

QStringList Names(int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("Task %1").arg(i);
    return names;
}

TEST(DeleteTasksQuestion, NamesTheTasksItWouldDelete) {
    const struct {
        QStringList names;
        QString question;
    } cases[] = {
        {{QStringLiteral("Nightly")},
         QStringLiteral("Do you want to delete the task (Nightly) now?\n\nIt will be stopped first.")},
        {{QStringLiteral("Nightly"), QStringLiteral("Weekly")},
         QStringLiteral(
             "Do you want to delete these 2 tasks now?\n\nNightly\nWeekly\n\nThey will be stopped first.")},
        {Names(10), QStringLiteral("Do you want to delete these 10 tasks now?\n\n") + Names(10).join(u'\n') +
                        QStringLiteral("\n\nThey will be stopped first.")},
        {Names(12), QStringLiteral("Do you want to delete these 12 tasks now?\n\n") + Names(10).join(u'\n') +
                        QStringLiteral("\nand 2 more\n\nThey will be stopped first.")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeleteTasksQuestion(c.names), c.question) << c.names.size();
}

} // namespace
